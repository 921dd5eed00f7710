#include "screens/StoreRewardPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameAudioController.h"
#include "store/StoreProduct.h"

void StoreRewardPanel::Start() {
    if (btnClose) btnClose->onClick.AddListener(*this, [this] { Close(); });
    HideAtOnce();
}

void StoreRewardPanel::Init(const StoreProduct* product) {
    if (imageCar && product) imageCar->sprite = product->unlockedIcon;
}

void StoreRewardPanel::ShowMe() {
    PopupPanel::ShowMe();
    PopupAnimation::StartShine(shineLight);
}

void StoreRewardPanel::HideMe() {
    PopupPanel::HideMe();
    PopupAnimation::StopShine(shineLight, false);
}

void StoreRewardPanel::Close() {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    HideMe();
}
