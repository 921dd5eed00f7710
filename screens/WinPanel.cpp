#include "screens/WinPanel.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "rules/ChallengeManager.h"
#include "rules/GameManager.h"
#include "screens/ChallengePanel.h"
#include "screens/RewardProppanel.h"

namespace {
bool InChallenge() {
    const GameManager* rules = GameManager::GetInstance();
    return rules && rules->gameType == E_GameType::Challenge;
}
} // namespace

void WinPanel::Start() {
    if (btnClose) btnClose->onClick.AddListener(*this, [this] { Collect(false); });
    if (btnDoubleReward) btnDoubleReward->onClick.AddListener(*this, [this] { Collect(true); });
    HideAtOnce();
}

void WinPanel::ShowMe() {
    if (txtCoin) txtCoin->text = "+" + std::to_string(InChallenge() ? kChallengeCoins : kCoins);
    PopupPanel::ShowMe();
    PopupAnimation::StartShine(shineLight);
    GameAudioController::PlayWinJingle();
}

void WinPanel::HideMe() {
    PopupPanel::HideMe();
    PopupAnimation::StopShine(shineLight, true);
}

void WinPanel::Collect(bool doubled) {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    if (InChallenge()) {
        GameController::CollectCoins(doubled ? kChallengeDoubleCoins : kChallengeCoins);
        ChallengeManager::GetInstance()->SetCurDataPass();
        if (ChallengePanel* screen = ChallengePanel::GetInstance()) screen->ShowMe();
        HideMe();
        return;
    }
    const int coins = doubled ? kDoubleCoins : kCoins;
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
