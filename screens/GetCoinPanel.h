#pragma once
// The coin offer, opened where the player cannot afford something: take kCoins coins, or close.
#include "screens/OfferPanel.h"

class GetCoinPanel : public OfferPanel<GetCoinPanel> {
public:
    static constexpr int kCoins = 50;

    eng::Button* btnAdsGet = nullptr;

protected:
    eng::Button* TakeButton() const override { return btnAdsGet; }
    void Give() override;
};
