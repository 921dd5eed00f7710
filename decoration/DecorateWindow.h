#pragma once
// The choice window of a furniture place: one tile per variant, the price while the place is not
// bought, confirm (buying the place first when it is not bought) and cancel. It slides up from
// the bottom edge when a furniture icon is touched, the room's camera zooming in a little, and
// back down when the choice is confirmed or cancelled.
//
// A purchase needs strictly more coins than the price: with the price or less the coin offer
// comes up and the window stays open with the tried variant. A confirmed choice is saved at once,
// coins and room record in one write.
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
class Text;
} // namespace eng

class DecorateUIItem;

class DecorateWindow : public eng::Component {
public:
    static constexpr float kRise = 640; // canvas units between the lowered and the raised window
    static constexpr float kSlideSeconds = 0.5f;
    // On a screen wider than tall the window stands smaller in the lower right corner, leaving
    // the room in the middle in sight.
    static constexpr float kWideScale = 0.8f;
    static constexpr float kWideMargin = 40;

    eng::Button* btnSure = nullptr;
    eng::Button* btnBack = nullptr;
    eng::Text* txtCost = nullptr;
    eng::GameObject* costText = nullptr; // the price, shown while the place is not bought
    std::vector<DecorateUIItem*> items;  // the tiles, variant 0 first

    // For the place DecorateManager has selected: the tiles, the price, and up it comes.
    void Show();
    // The room's icons come back as the icon mode says, and down it goes.
    void Hide();
    // The frames follow the variant tried.
    void UpdateItemChoose();
    // The saved variant comes back (a place not bought turns grey again) and the window goes.
    void Cancel(bool withSound = true);
    bool IsOpen() const { return open_; }

    void Awake() override;
    void Start() override;
    // Hidden with the room's screen while closing (the room left with the window open): the
    // slide and the zoom would stop halfway, so the window and the camera take their closed
    // places at once.
    void OnDisable() override;

private:
    void Sure();
    void Slide(bool up);
    void FitToScreen();

    eng::RectTransform* rectTransform = nullptr;
    float loweredY_ = 0; // the layout's place, the closed window
    bool open_ = false;
};
