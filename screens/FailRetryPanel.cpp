/*
 * Offers another try or gives the level up. Retry puts nothing back itself: it sends the "Retry"
 * event and leaves that to the listeners.
 */
#include "screens/FailRetryPanel.h"

#include "engine/ui/Button.h"
#include "foundation/framework/EventCenter.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "rules/GameManager.h"
#include "simulation/UITouchHandler.h"

void FailRetryPanel::Start() {
    if (btnRetry) btnRetry->onClick.AddListener(*this, [this] { Retry(); });
    if (btncontinue) btncontinue->onClick.AddListener(*this, [this] { GiveUp(); });
    HideAtOnce();
}

void FailRetryPanel::Retry() {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    // A level won meanwhile is not played on.
    if (!GameController::WinStage) {
        EventCenter::GetInstance()->EventTrigger("Retry");
        // Switched on only together with a replay; on a level already won, touch input stays as it
        // was.
        UITouchHandler::Enabled = true;
    }
    HideMe();
}

void FailRetryPanel::GiveUp() {
    // A press during the closing must not fail the level a second time.
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    if (GameManager* rules = GameManager::GetInstance()) rules->GameFail();
    HideMe();
}
