/*
 * Shows one variant of the selected place and tries it in the room when pressed. Init is called as
 * the choice window opens and reads the place from DecorateManager. A press writes the tile's id
 * to the shared nowChooseIndex, has the room show it, and then makes the window refresh the frames
 * of all its tiles.
 */
#include "decoration/DecorateUIItem.h"

#include <string>

#include "decoration/DecorateManager.h"
#include "decoration/DecoratePanel.h"
#include "decoration/DecorateWindow.h"
#include "decoration/RoomData.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/framework/EventCenter.h"
#include "foundation/framework/ResMgr.h"
#include "game/GameAudioController.h"
#include "guidance/TipDataManager.h"

void DecorateUIItem::Start() {
    if (btnSelect) btnSelect->onClick.AddListener(*this, [this] { Select(); });
}

void DecorateUIItem::Init() {
    const DecorateManager* decorate = DecorateManager::GetInstance();
    const FurnitureData* place = decorate ? decorate->currentFurniture : nullptr;
    if (!place) return;
    if (imageFurniture) {
        // The variant's number is appended to the place's path, so tile 2 loads the path followed
        // by "2".
        imageFurniture->sprite = place->spritePath + std::to_string(id);
        InitImageSize(imageFurniture);
    }
    if (selectFrame) selectFrame->GetGameObject()->SetActive(id == place->nowIndex);
}

void DecorateUIItem::UpdateChoose() {
    const DecorateManager* decorate = DecorateManager::GetInstance();
    if (selectFrame && decorate) selectFrame->GetGameObject()->SetActive(id == decorate->nowChooseIndex);
}

void DecorateUIItem::InitImageSize(eng::Image* image) {
    auto* rect = image->GetGameObject()->GetComponent<eng::RectTransform>();
    const eng::Sprite* sprite = image->sprite.empty() ? nullptr : ResMgr::GetInstance()->Load<eng::Sprite>(image->sprite);
    // Without a loaded sprite of positive size the rectangle keeps its size; this also keeps the
    // ratio below from dividing by zero.
    if (!rect || !sprite || sprite->size.x <= 0 || sprite->size.y <= 0) return;
    const float w = static_cast<float>(sprite->size.x), h = static_cast<float>(sprite->size.y), r = w / h;
    // A 400 x 200 sprite has r = 2 and becomes 200 x 100; a 100 x 200 one has r = 0.5 and becomes
    // 100 x 200.
    rect->SetSizeDelta(w > h ? eng::Vec2(kThumbnailSide, kThumbnailSide / r) : eng::Vec2(kThumbnailSide * r, kThumbnailSide));
}

void DecorateUIItem::Select() {
    EventCenter::GetInstance()->EventTrigger("ButtonClick");
    if (TipDataManager* tips = TipDataManager::GetInstance()) tips->FingetButtonTip(6);
    DecorateManager* decorate = DecorateManager::GetInstance();
    // Pressing the variant already being tried still raises the event and the hint above, but does
    // not replay the change in the room.
    if (!decorate || id == decorate->nowChooseIndex) return;
    GameAudioController::PlayButtonAudio();
    // Set before the two calls below, since both the room and the tile frames follow this index.
    decorate->nowChooseIndex = id;
    decorate->Updatefurniture();
    if (DecoratePanel* panel = DecoratePanel::GetInstance(); panel && panel->decorateWindow)
        panel->decorateWindow->UpdateItemChoose();
}
