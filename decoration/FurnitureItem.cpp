/*
 * Shows one variant of a furniture place at a time, keeps the place grey until it is bought, and
 * runs its floating icon. InitItem records the variant shown and, for a place not bought, gathers
 * the renderers and the authored look that Grey and Colour later switch between. CreateIconItem
 * ties the icon's button to OnIcon, which selects the place in DecorateManager and hides the
 * room's icons. From then on UpdateItem shows the variant being tried and ReturnItem the saved
 * one, both taking their index from the manager.
 */
#include "decoration/FurnitureItem.h"

#include "decoration/DecorateManager.h"
#include "decoration/IconItem.h"
#include "decoration/RoomData.h"
#include "decoration/RoomItem.h"
#include "decoration/RoomManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "foundation/framework/EventCenter.h"
#include "foundation/framework/PoolMgr.h"
#include "foundation/framework/ResMgr.h"
#include "game/GameAudioController.h"
#include "rules/CameraManager.h"

namespace {

eng::Camera* DecorateCamera() {
    CameraManager* cameras = CameraManager::GetInstance();
    return cameras ? cameras->DecorateMainCamera : nullptr;
}

} // namespace

// No index matches a variant outside the list, so -1 for example hides them all.
void FurnitureItem::ShowOnly(int variant) {
    for (size_t i = 0; i < furnitures.size(); ++i)
        if (furnitures[i]) furnitures[i]->SetActive(static_cast<int>(i) == variant);
}

// The renderers are gathered only for a place not bought; for a bought one meshs stays empty and
// Grey and Colour do nothing. Only the saved variant is greyed, so another variant tried later
// shows its own colours without help from Colour.
void FurnitureItem::InitItem(const FurnitureData& data) {
    lastChoose = data.nowIndex;
    ShowOnly(lastChoose);
    if (data.isUnLock) return;
    if (lastChoose < 0 || lastChoose >= static_cast<int>(furnitures.size()) || !furnitures[static_cast<size_t>(lastChoose)])
        return;
    // ShowOnly has to run before this: the variants start hidden, and this search goes without the
    // flag that IsGrey passes to reach a sleeping room.
    meshs = furnitures[static_cast<size_t>(lastChoose)]->GetComponentsInChildren<eng::MeshRenderer>();
    if (meshs.empty()) return;
    eng::Material& first = meshs.front()->InstanceMaterial();
    // Read before Grey overwrites the material, or the authored look would be lost. A material
    // without the property falls back to white or to no texture.
    resetColor = first.HasColor("_BaseColor") ? first.GetColor("_BaseColor") : eng::Color{1, 1, 1, 1};
    resetTexture = first.HasTexture("_BaseMap") ? first.GetTexture("_BaseMap") : std::string();
    Grey();
}

void FurnitureItem::Grey() {
    for (eng::MeshRenderer* renderer : meshs) {
        eng::Material& material = renderer->InstanceMaterial();
        material.SetTexture("_BaseMap", "");
        material.SetColor("_BaseColor", kGrey);
    }
}

void FurnitureItem::Colour() {
    for (eng::MeshRenderer* renderer : meshs) {
        eng::Material& material = renderer->InstanceMaterial();
        material.SetTexture("_BaseMap", resetTexture);
        material.SetColor("_BaseColor", resetColor);
    }
}

// One renderer with a texture, without a base colour or with another colour is enough to make the
// place not grey. The exact comparison works because Grey writes kGrey itself.
bool FurnitureItem::IsGrey() const {
    if (lastChoose < 0 || lastChoose >= static_cast<int>(furnitures.size()) || !furnitures[static_cast<size_t>(lastChoose)])
        return false;
    // The materials, not what is drawn now: a room put to sleep (the lot shown) keeps its look.
    const auto renderers = furnitures[static_cast<size_t>(lastChoose)]->GetComponentsInChildren<eng::MeshRenderer>(true);
    // Without this check a variant with no renderers would pass the loop untested and count as
    // grey.
    if (renderers.empty()) return false;
    for (const eng::MeshRenderer* renderer : renderers) {
        const eng::MaterialPropertyBlock p = renderer->EffectiveProperties();
        const bool textured = p.HasTexture("_BaseMap") && !p.GetTexture("_BaseMap").empty();
        if (textured || !p.HasColor("_BaseColor") || p.GetColor("_BaseColor") != kGrey) return false;
    }
    return true;
}

// The id is set before anything can fail, since the record lookup, OnIcon and the icon mode all go
// by it.
void FurnitureItem::CreateIconItem(int placeId) {
    id = placeId;
    eng::GameObject* icon = ResMgr::GetInstance()->Load<eng::GameObject>(kIconPrefab);
    if (!icon) return;
    if (buttonPos) icon->GetTransform().SetParent(buttonPos, false);
    iconItem = icon->GetComponent<IconItem>();
    eng::Camera* camera = DecorateCamera();
    for (eng::Canvas* canvas : icon->GetComponentsInChildren<eng::Canvas>(true)) canvas->worldCamera = camera;
    if (IconItem* item = iconItem.Get()) {
        if (const FurnitureData* data = RoomManager::GetInstance()->GetFurnitureData(id)) item->InitImageSize(data->iconPath);
        if (item->btnIcon) item->btnIcon->onClick.AddListener(*this, [this] { OnIcon(); });
    }
    // Turned once: the decoration camera does not turn.
    if (camera) icon->GetTransform().SetRotation(camera->GetTransform()->Rotation());
    // Needs id and iconItem set. In Lock mode the icon of a bought place is hidden again right
    // here.
    UpdateButtonDisPlay();
}

// The manager is told of this place before currentFurniture is read; read earlier, it could still
// be the previous selection.
void FurnitureItem::OnIcon() {
    DecorateManager* manager = DecorateManager::GetInstance();
    if (!manager) return;
    GameAudioController::PlayButtonAudio();
    manager->UpdateFurnitureData(id);
    // Previewed in its real colours while the window is open.
    if (manager->currentFurniture && !manager->currentFurniture->isUnLock) Colour();
    // Hides every icon whatever the mode, this one included; closing the choice window brings them
    // back by the mode.
    if (RoomItem* room = manager->GetRoomItem()) room->UpdateDisPlay(false);
    EventCenter::GetInstance()->EventTrigger("ButtonClick");
    if (manager->onIconChosen) manager->onIconChosen();
}

void FurnitureItem::UpdateItem() {
    const DecorateManager* manager = DecorateManager::GetInstance();
    if (!manager) return;
    const int variant = manager->nowChooseIndex;
    // A bad index leaves the present variant standing, where ShowOnly alone would hide them all.
    if (variant < 0 || variant >= static_cast<int>(furnitures.size()) || !furnitures[static_cast<size_t>(variant)]) return;
    ShowOnly(variant);
    eng::GameObject* shown = furnitures[static_cast<size_t>(variant)];
    Bounce(shown);
    Stars(shown);
    // Only the look has changed so far: the record is untouched, and ReturnItem can still go back
    // to the saved variant.
    lastChoose = variant;
}

void FurnitureItem::Bounce(eng::GameObject* variant) {
    eng::Transform* t = &variant->GetTransform();
    eng::Tweens::Kill(t);
    // Starting from 1 keeps a bounce restarted midway from beginning at a swollen scale. The two
    // swells, to 1.15 and then 1.1, take 0.15 + 0.15 + 0.1 + 0.1 = 0.5 s.
    t->SetLocalScale(eng::Vec3(1));
    eng::Tweens::CreateSequence(variant)
        .Append(eng::Tweens::Scale(t, 1.15f, 0.15f))
        .Append(eng::Tweens::Scale(t, 1.0f, 0.15f))
        .Append(eng::Tweens::Scale(t, 1.1f, 0.1f))
        .Append(eng::Tweens::Scale(t, 1.0f, 0.1f))
        .SetEase(eng::Ease::Linear);
}

void FurnitureItem::Stars(eng::GameObject* variant) {
    const eng::Vec3 at = variant->GetTransform().Position();
    // The burst belongs to the room's view: it sleeps with it and is never seen over the lot.
    eng::Handle<eng::GameObject> place = GetGameObject();
    // The callback holds the position by value and the place through a handle, so it relies on no
    // raw pointer when it runs. With the place gone the star is still positioned, just not
    // parented.
    PoolMgr::GetInstance()->GetObj(kStarPool, [at, place](eng::GameObject* star) {
        if (eng::GameObject* holder = place.Get()) star->GetTransform().SetParent(&holder->GetTransform());
        // Set after the parenting, so that the change of parent cannot shift the star away from
        // the variant.
        star->GetTransform().SetPosition(at);
    });
}

void FurnitureItem::ReturnItem() {
    const DecorateManager* manager = DecorateManager::GetInstance();
    if (!manager) return;
    const int saved = manager->lastChooseIndex;
    if (saved >= 0 && saved < static_cast<int>(furnitures.size())) {
        ShowOnly(saved);
        lastChoose = saved;
    }
    // Asked at the time of the return, so a place bought in the meantime keeps its colours.
    if (manager->currentFurniture && !manager->currentFurniture->isUnLock) Grey();
}

bool FurnitureItem::IconShown() const {
    const IconItem* icon = iconItem.Get();
    return icon && icon->GetGameObject()->ActiveSelf();
}

void FurnitureItem::UpdateButtonDisPlay() {
    const DecorateManager* manager = DecorateManager::GetInstance();
    // Without a manager the icons follow Lock, so places not bought still show theirs.
    const E_DisplayType mode = manager ? manager->displayType : E_DisplayType::Lock;
    switch (mode) {
    case E_DisplayType::None:
        UpdateButtonDisPlay(false);
        break;
    case E_DisplayType::All:
        UpdateButtonDisPlay(true);
        break;
    case E_DisplayType::Lock: {
        const FurnitureData* data = RoomManager::GetInstance()->GetFurnitureData(id);
        // An id the record lacks gives null, and the icon stays hidden.
        UpdateButtonDisPlay(data && !data->isUnLock);
        break;
    }
    }
}

void FurnitureItem::UpdateButtonDisPlay(bool isDisPlay) {
    IconItem* icon = iconItem.Get();
    if (!icon) return;
    icon->GetGameObject()->SetActive(isDisPlay);
    // Each call with true plays the growth again, even for an icon already up.
    if (isDisPlay) icon->PopIn();
}
