#include "screens/GetLivePanel.h"

#include "engine/ui/Button.h"
#include "game/GameAudioController.h"
#include "rules/LiveRefresh.h"
#include "screens/ChallengePanel.h"

void GetLivePanel::Start() {
    if (btnClose) btnClose->onClick.AddListener(*this, [this] { Close(); });
    if (btnGetLive) btnGetLive->onClick.AddListener(*this, [this] { GetLive(); });
    HideAtOnce();
}

void GetLivePanel::ShowMe() {
    PopupPanel::ShowMe();
    PopupAnimation::StartShine(shineLight);
}

void GetLivePanel::HideMe() {
    PopupPanel::HideMe();
    PopupAnimation::StopShine(shineLight, true);
}

void GetLivePanel::Close() {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    HideMe();
}

void GetLivePanel::GetLive() {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    LiveRefresh::GetLife();
    if (ChallengePanel* screen = ChallengePanel::GetInstance()) screen->UpdateLiveItem();
    HideMe();
}
