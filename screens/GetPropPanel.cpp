#include "screens/GetPropPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/save/UserDataManager.h"
#include "game/GameAudioController.h"
#include "screens/GamePanel.h"

void GetPropPanel::Start() {
    if (btnClose) btnClose->onClick.AddListener(*this, [this] { Close(); });
    if (btnGetProp) btnGetProp->onClick.AddListener(*this, [this] { GetProp(); });
    HideAtOnce();
}

void GetPropPanel::ShowMe() {
    PopupPanel::ShowMe();
    PopupAnimation::StartShine(shineLight);
}

void GetPropPanel::HideMe() {
    PopupPanel::HideMe();
    PopupAnimation::StopShine(shineLight, true);
}

void GetPropPanel::Init(E_PropType type) {
    propType = type;
    const size_t entry = type == E_PropType::Magnifier ? 1 : 0;
    if (propImage && entry < propSprites.size()) propImage->sprite = propSprites[entry];
    if (txtTitle) txtTitle->text = type == E_PropType::Magnifier ? "Free Magnifier!" : "Free Magnet!";
}

void GetPropPanel::Close() {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    HideMe();
}

void GetPropPanel::GetProp() {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    UserDataManager* users = UserDataManager::GetInstance();
    if (propType == E_PropType::Magnifier)
        ++users->userData.magnifierNum;
    else
        ++users->userData.magnetNum;
    users->SaveData();
    if (GamePanel* game = GamePanel::GetInstance()) game->UpdatePropItem();
    HideMe();
}
