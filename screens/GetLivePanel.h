#pragma once
// The extra-life offer, opened by the challenge screen's add-life button and by a challenge entry
// played with no life left: take one life (there is no cap here: 6 of 5 is allowed), or close.
#include "screens/OfferPanel.h"

class GetLivePanel : public OfferPanel<GetLivePanel> {
public:
    eng::Button* btnGetLive = nullptr;

protected:
    eng::Button* TakeButton() const override { return btnGetLive; }
    void Give() override;
};
