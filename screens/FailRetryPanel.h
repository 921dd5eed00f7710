#pragma once
// The pop-up after the grandma has been hit: try the same position again (she and the car that hit
// her are put back) or give up and play the level again.
#include "screens/PopupPanel.h"

namespace eng {
class Button;
}

class FailRetryPanel : public PopupPanel<FailRetryPanel> {
public:
    eng::Button* btnRetry = nullptr;
    eng::Button* btncontinue = nullptr; // give up

    // Binds the buttons and hides the panel.
    void Start() override;

private:
    void Retry();
    void GiveUp();
};
