#pragma once
// The world-space panel on the lot that invites the first tap: sized to the lot, with a text
// label that grows in and then breathes (grows and shrinks) while the panel is shown.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"

struct Level;

namespace eng {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}

class EnvironmentStartPanel : public eng::Component {
public:
    // Canvas units per world unit of the lot.
    static constexpr float kUnitsPerCell = 100;
    static constexpr float kAppearDuration = 2;

    eng::GameObject* startCanvas = nullptr; // the world-space canvas lying on the lot
    eng::CanvasGroup* startCanvasGroup = nullptr;
    eng::RectTransform* startCanvasRect = nullptr;
    eng::Text* tapToPlayText = nullptr;

    float growthDuration = 0.6f;
    float shrinkageDuration = 0.6f;
    float growthScale = 1.1f;
    float shrinkageScale = 0.9f;
    eng::Ease growthEasing = eng::Ease::SineInOut;
    eng::Ease shrinkageEasing = eng::Ease::SineInOut;

    // Opaque again, the canvas the size of the lot and the label fitted to its shorter side.
    void Init(const Level* level);
    // Takes over another panel's visibility, sizes, alpha and font size.
    void Init(EnvironmentStartPanel* reference);
    // Shows the canvas, switches swipe input on and lets the label grow in, then breathe.
    void ShowStartPanel();

private:
    bool IsShown() const;
    void StartBreathing();
    eng::Routine BreathingLoop();

    eng::RoutineHandle breathing_;
};
