#pragma once
// The screen-space side of the game flow: fades the screen in from black at start-up and writes
// the level label. Class-level; the one scene object is set up by the scene assembly.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"

class GameUIController;

namespace eng {
class Canvas;
class Image;
}

class UIController : public eng::Component {
public:
    static constexpr float kFadeDuration = 0.5f;

    static inline UIController* instance = nullptr;
    // The full-screen image and its canvas; they read null once their object is gone.
    static inline eng::Handle<eng::Image> blackFadePanel;
    static inline eng::Handle<eng::Canvas> blackFadeCanvas;
    static inline GameUIController* gameUI = nullptr;

    // "LEVEL " and level + 1; the text is logged too.
    static void SetLevel(int level);
    // "Challenge " and level + 1.
    static void SetChallengeLevel(int level);

    // The class-level pointer to this one goes with it (a rebuilt scene has a new one).
    ~UIController() override;
    void Start() override;
    static void ResetStatics();
    // In the header, so every program that uses the class registers it, from a static library too.
    static inline eng::StaticReset resetStatics_{&ResetStatics};
};
