#pragma once
// The extra-life offer, opened by the challenge screen's add-life button and by a challenge entry
// played with no life left: take one life (there is no cap here: 6 of 5 is allowed), or close.
#include "screens/PopupPanel.h"

namespace eng {
class Button;
class Transform;
} // namespace eng

class GetLivePanel : public PopupPanel<GetLivePanel> {
public:
    eng::Button* btnClose = nullptr;
    eng::Button* btnGetLive = nullptr;
    eng::Transform* shineLight = nullptr;

    // Binds the buttons and hides the panel.
    void Start() override;
    void ShowMe() override;
    void HideMe() override;

private:
    void Close();
    void GetLive();
};
