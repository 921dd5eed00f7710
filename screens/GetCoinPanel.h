#pragma once
// The coin offer, opened where the player cannot afford something: take kCoins coins, or close.
#include "screens/PopupPanel.h"

namespace eng {
class Button;
class Transform;
} // namespace eng

class GetCoinPanel : public PopupPanel<GetCoinPanel> {
public:
    static constexpr int kCoins = 50;

    eng::Button* btnClose = nullptr;
    eng::Button* btnAdsGet = nullptr;
    eng::Transform* shineLight = nullptr;

    // Binds the buttons and hides the panel.
    void Start() override;
    void ShowMe() override;
    void HideMe() override;

private:
    void Close();
    void Take();
};
