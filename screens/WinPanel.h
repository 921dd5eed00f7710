#pragma once
// The pop-up of a won level: the coin reward with a turning shine behind it, and two buttons that
// collect it once or doubled and go on to the next level; after every kRewardEvery-th level (the
// counter, not 0) the booster reward pop-up comes between and finishes the level. A won challenge
// level pays kChallengeCoins (or double), records the pass and opens the challenge screen; the lot
// stays as it is until the player plays another entry or goes back.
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
    static constexpr int kChallengeCoins = 50;
    static constexpr int kChallengeDoubleCoins = 100;
    static constexpr int kRewardEvery = 4;

    eng::Transform* shineLight = nullptr;
    eng::Button* btnDoubleReward = nullptr;
    eng::Button* btnClose = nullptr;
    eng::Text* txtCoin = nullptr;

    // Binds the buttons and hides the panel.
    void Start() override;
    void ShowMe() override;
    void HideMe() override;
    // Whether collecting at this level counter brings the booster reward.
    static bool IsRewardLevel(int currentLevelId) { return currentLevelId != 0 && currentLevelId % kRewardEvery == 0; }

private:
    // The normal or the challenge amount, by the mode at the press.
    void Collect(bool doubled);
};
