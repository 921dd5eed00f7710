#pragma once
// The pop-up of a won level: the coin reward with a turning shine behind it, and two buttons that
// collect it once or doubled and go on to the next level.
#include "screens/PopupPanel.h"

namespace eng {
class Button;
class Text;
class Transform;
} // namespace eng

class WinPanel : public PopupPanel<WinPanel> {
public:
    static constexpr int kCoins = 10;
    static constexpr int kDoubleCoins = 20;

    eng::Transform* shineLight = nullptr;
    eng::Button* btnDoubleReward = nullptr;
    eng::Button* btnClose = nullptr;
    eng::Text* txtCoin = nullptr;

    // Binds the buttons and hides the panel.
    void Start() override;
    void ShowMe() override;
    void HideMe() override;

private:
    void Collect(int coins);
};
