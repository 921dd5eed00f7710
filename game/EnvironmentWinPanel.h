#pragma once
// The world-space panel on the lot that the win screen shows: a coin display and a bonus button.
// The game only hides it and copies its state to a new environment.
#include "engine/core/Component.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}

class EnvironmentWinPanel : public eng::Component {
public:
    static constexpr float kHideDuration = 0.5f;

    eng::GameObject* winCanvas = nullptr;
    eng::CanvasGroup* winCanvasGroup = nullptr;
    eng::RectTransform* winCanvasRect = nullptr;
    eng::Image* imgCoin = nullptr;
    eng::Text* txtCoinNum = nullptr;
    eng::Image* imgBonus = nullptr;
    eng::Text* txtBonus = nullptr;
    bool isBouncingCoin = false;

    // Fades the canvas out, then deactivates it.
    void HideWinCanvas();
    // Takes over another panel's visibility, sizes, alpha and font sizes; the coin stops bouncing.
    void Init(EnvironmentWinPanel* reference);
};
