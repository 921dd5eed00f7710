#include "screens/RewardProppanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "foundation/save/UserDataManager.h"
#include "game/GameAudioController.h"
#include "game/LevelController.h"
#include "screens/GamePanel.h"

namespace {

void Show(eng::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void Show(eng::RectTransform* r, bool shown) {
    if (r) r->GetGameObject()->SetActive(shown);
}

} // namespace

void RewardProppanel::Start() {
    if (btnClose) btnClose->onClick.AddListener(*this, [this] { Take(1); });
    if (btnAds) btnAds->onClick.AddListener(*this, [this] { Take(2); });
    if (moveCar) {
        movecarImage = moveCar->GetGameObject()->GetComponent<eng::Image>();
        InitPos = moveCar->AnchoredPosition();
    }
    HideAtOnce();
}

void RewardProppanel::ResetCar() {
    if (movecarImage) movecarImage->color = {1, 1, 1, 1};
    if (moveCar) moveCar->SetAnchoredPosition(InitPos);
}

void RewardProppanel::Init(int num) {
    getCoin = num;
    s.Kill();
    ResetCar();
    if (eng::Random::Range(0, 2) == 1) {
        type = E_PropType::Magnifier;
        Show(magnet, false);
        Show(finger, true);
        Show(magnifierContent, true);
        Show(magnetContent, false);
        StartMagnifierDemonstration();
    } else {
        type = E_PropType::Magnet;
        Show(magnet, true);
        Show(finger, false);
        Show(magnifierContent, false);
        Show(magnetContent, true);
        StartMagnetDemonstration();
    }
}

void RewardProppanel::StartMagnetDemonstration() {
    if (!moveCar || !movecarImage) return;
    s = eng::Tweens::CreateSequence(this);
    s.Append(eng::UiTweens::AnchorPosY(moveCar, kMagnetLiftY, kMagnetLiftDuration))
        .Append(eng::Tweens::Fade(movecarImage, 0, kMagnetFadeDuration).From(1.0f))
        .AppendCallback([this] { ResetCar(); })
        .SetLoops(-1, eng::LoopType::Restart);
}

void RewardProppanel::StartMagnifierDemonstration() {
    if (!moveCar || !movecarImage) return;
    s = eng::Tweens::CreateSequence(this);
    s.Append(eng::UiTweens::AnchorPos(moveCar, kMagnifierDriveTo, kMagnifierDriveDuration))
        .Append(eng::Tweens::Fade(movecarImage, 0, kMagnifierFadeDuration).From(1.0f))
        .AppendCallback([this] { ResetCar(); })
        .SetLoops(-1, eng::LoopType::Restart);
}

void RewardProppanel::Take(int n) {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    GamePanel* game = GamePanel::GetInstance();
    if (type == E_PropType::Magnet)
        FlyIcon(magnetIcon, game ? game->btnMagent : nullptr, n);
    else
        FlyIcon(magnifierIcon, game ? game->btnTip : nullptr, n);
    s.Kill();
    s = {};
    // The same coins for both buttons; the level finishes at once, the boosters land in a second.
    LevelController::FinishLevel(getCoin);
    HideMe();
}

void RewardProppanel::FlyIcon(eng::GameObject* iconTemplate, eng::Button* target, int n) {
    const E_PropType kind = type;
    auto grant = [kind, n] {
        UserDataManager* users = UserDataManager::GetInstance();
        (kind == E_PropType::Magnet ? users->userData.magnetNum : users->userData.magnifierNum) += n;
        users->SaveData();
        if (GamePanel* game = GamePanel::GetInstance()) game->UpdatePropItem();
    };
    GamePanel* game = GamePanel::GetInstance();
    const auto* from = iconTemplate ? iconTemplate->GetComponent<eng::RectTransform>() : nullptr;
    const auto* picture = iconTemplate ? iconTemplate->GetComponent<eng::Image>() : nullptr;
    if (!game || !target || !from || !picture) {
        // Nowhere to fly: the boosters are granted when the icon would have landed.
        eng::Tweens::DelayedCall(kFlyDuration, grant);
        return;
    }
    eng::GameObject* icon = eng::GameObject::Create(iconTemplate->name, game->GetGameObject());
    auto* rect = icon->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta(from->Size());
    auto* image = icon->AddComponent<eng::Image>();
    image->sprite = picture->sprite;
    image->raycastTarget = false;
    icon->GetTransform().SetPosition(iconTemplate->GetTransform().Position());
    eng::Tweens::Move(&icon->GetTransform(), target->GetTransform()->Position(), kFlyDuration).OnComplete([icon, grant] {
        grant();
        eng::GameObject::Destroy(icon);
    });
}
