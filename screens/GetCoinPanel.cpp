#include "screens/GetCoinPanel.h"

#include "engine/ui/Button.h"
#include "foundation/framework/EventCenter.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"

void GetCoinPanel::Start() {
    if (btnClose) btnClose->onClick.AddListener(*this, [this] { Close(); });
    if (btnAdsGet) btnAdsGet->onClick.AddListener(*this, [this] { Take(); });
    HideAtOnce();
}

void GetCoinPanel::ShowMe() {
    PopupPanel::ShowMe();
    PopupAnimation::StartShine(shineLight);
}

void GetCoinPanel::HideMe() {
    PopupPanel::HideMe();
    PopupAnimation::StopShine(shineLight, true);
}

void GetCoinPanel::Close() {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    HideMe();
}

void GetCoinPanel::Take() {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    GameController::CollectCoins(kCoins);
    // The coin labels of the other screens follow.
    EventCenter::GetInstance()->EventTrigger("UpdateCoin");
    HideMe();
}
