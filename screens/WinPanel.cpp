#include "screens/WinPanel.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "screens/RewardProppanel.h"

void WinPanel::Start() {
    if (btnClose) btnClose->onClick.AddListener(*this, [this] { Collect(kCoins); });
    if (btnDoubleReward) btnDoubleReward->onClick.AddListener(*this, [this] { Collect(kDoubleCoins); });
    HideAtOnce();
}

void WinPanel::ShowMe() {
    if (txtCoin) txtCoin->text = "+" + std::to_string(kCoins);
    PopupPanel::ShowMe();
    PopupAnimation::StartShine(shineLight);
    GameAudioController::PlayWinJingle();
}

void WinPanel::HideMe() {
    PopupPanel::HideMe();
    PopupAnimation::StopShine(shineLight, true);
}

void WinPanel::Collect(int coins) {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    // Every fourth level a booster comes with the coins; that pop-up finishes the level.
    RewardProppanel* reward = RewardProppanel::GetInstance();
    if (reward && IsRewardLevel(GameController::CurrentLevelId())) {
        reward->ShowMe();
        reward->Init(coins);
    } else {
        // The obstacles leave, and the coins are paid when the next level comes in.
        LevelController::FinishLevel(coins);
    }
    HideMe();
}
