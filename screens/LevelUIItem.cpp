#include "screens/LevelUIItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/framework/EventCenter.h"
#include "foundation/save/UserDataManager.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "rules/ChallengeData.h"
#include "screens/ChallengePanel.h"
#include "screens/GamePanel.h"
#include "screens/GetLivePanel.h"

namespace {
void Show(eng::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
} // namespace

void LevelUIItem::Init(const LevelData& levelData) {
    id = levelData.id;
    if (txtNumber) txtNumber->text = std::to_string(id + 1);
    Show(Lock, false);
    Show(UnLockNotPlay, false);
    Show(UnLockFail, false);
    Show(UnLockPass, false);
    // Besides the lock face over it: a locked entry's button answers no press and no submit.
    if (btnPlay) btnPlay->interactable = levelData.isUnLock;
    if (levelData.isUnLock) {
        if (!levelData.isPlay) {
            Show(UnLockNotPlay, true);
        } else if (levelData.isPass) {
            Show(UnLockPass, true);
            if (txtMoveNum) txtMoveNum->text = std::to_string(levelData.bestScores) + " moves left";
        } else {
            Show(UnLockFail, true);
        }
        return;
    }
    Show(Lock, true);
    if (!txtUnLocklevel) return;
    // Reached but still locked: the entry waits for the one before it to be passed.
    const bool waitsForMainLevel = GameController::CurrentLevelId() < levelData.unLockLevel;
    txtUnLocklevel->GetGameObject()->SetActive(waitsForMainLevel);
    // The level as the player knows it: the game screen shows main level id L as "LEVEL L+1".
    if (waitsForMainLevel) txtUnLocklevel->text = "Require level " + std::to_string(levelData.unLockLevel + 1);
}

void LevelUIItem::ButtonPlay() {
    GameAudioController::PlayButtonAudio();
    if (UserDataManager::GetInstance()->userData.liveNum <= 0) {
        if (GetLivePanel* offer = GetLivePanel::GetInstance()) offer->ShowMe();
        return;
    }
    EventCenter::GetInstance()->EventTrigger("ButtonClick");
    GameController::EndLevelToChallenge(id);
    if (ChallengePanel* screen = ChallengePanel::GetInstance()) screen->HideMe();
    if (GamePanel* game = GamePanel::GetInstance()) game->UpdateUIToChallenge();
}
