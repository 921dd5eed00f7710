#pragma once
// The pop-up that shows the product a random unlock has won, with the turning shine behind it.
#include "screens/PopupPanel.h"

class StoreProduct;

namespace eng {
class Button;
class Image;
class Transform;
} // namespace eng

class StoreRewardPanel : public PopupPanel<StoreRewardPanel> {
public:
    eng::Button* btnClose = nullptr;
    eng::Image* imageCar = nullptr;
    eng::Transform* shineLight = nullptr;

    // Binds the close button and hides the panel.
    void Start() override;
    // imageCar shows the product's picture.
    void Init(const StoreProduct* product);
    void ShowMe() override;
    // The shine stops where it is.
    void HideMe() override;

private:
    void Close();
};
