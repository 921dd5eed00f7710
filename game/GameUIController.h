#pragma once
// The heads-up panel: the level label, the replay button, the start screen's title and the hidden
// developer panel with its level jumps. The buttons set here are bound to their handlers on the
// first frame. The replay button shows when it can act: hidden on the start screen, dimmed until
// the player's first move of the level.
#include "engine/core/Component.h"

namespace eng {
class Button;
class GameObject;
class Text;
}

class GameUIController : public eng::Component {
public:
    static constexpr float kDimmedAlpha = 0.45f;

    eng::Text* levelText = nullptr;
    eng::GameObject* title = nullptr; // shown on the start screen only
    eng::GameObject* devPanel = nullptr;

    eng::Button* replayButton = nullptr;
    eng::Button* shopButton = nullptr;
    eng::Button* skipButton = nullptr;
    eng::Button* firstLevelButton = nullptr;
    eng::Button* nextLevelButton = nullptr;
    eng::Button* previousLevelButton = nullptr;
    eng::Button* hideButton = nullptr;

    // The UI controller's pointer to this panel goes with it.
    ~GameUIController() override;
    void Start() override;
    void Update() override;

    // Restarts the level once the player has moved a car in it.
    void ReplayButton();
    void SkipButton();
    // The developer jumps do nothing while a finished level is shown.
    void FirstLevelButton();
    void NextLevelButton();
    void PreviousLevel();
    void HideButton();
    // Opens the store while the game screen's buttons are not locked.
    void ShopButton();
};
