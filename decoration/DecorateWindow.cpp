/*
 * Runs the choice of a variant from opening to confirming or cancelling. Show fills the tiles from
 * the selected place, fits the window to the screen and slides it up; Sure writes the tried
 * variant to the room record, Cancel puts the saved one back, and both end in Hide. The flag open_
 * turns false as soon as the window starts down, so presses during the slide do nothing. The
 * camera zoom runs alongside the slide.
 */
#include "decoration/DecorateWindow.h"

#include "decoration/DecorateManager.h"
#include "decoration/DecoratePanel.h"
#include "decoration/DecorateUIItem.h"
#include "decoration/RoomItem.h"
#include "decoration/RoomManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/SaveBatch.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "rules/CameraManager.h"
#include "screens/GetCoinPanel.h"

namespace {

void HideCaption() {
    DecoratePanel* panel = DecoratePanel::GetInstance();
    if (panel && panel->txtContent) panel->txtContent->SetActive(false);
}

} // namespace

void DecorateWindow::Awake() {
    rectTransform = GetGameObject()->GetComponent<eng::RectTransform>();
    // The height set in the layout is the lowered place. Both ends of the slide are measured from
    // it, so it is read once, before anything moves the window.
    if (rectTransform) loweredY_ = rectTransform->AnchoredPosition().y;
}

void DecorateWindow::Start() {
    if (btnSure) btnSure->onClick.AddListener(*this, [this] { Sure(); });
    if (btnBack) btnBack->onClick.AddListener(*this, [this] { Cancel(); });
}

void DecorateWindow::OnDisable() {
    // Leaving the screen right after Hide can cut the slide and the zoom short, so a closed window
    // is put straight to their end values: lowered, with the camera at kClosedZoom. An open window
    // is left as it is.
    if (open_ || !rectTransform) return;
    eng::Tweens::Kill(rectTransform);
    rectTransform->SetAnchoredPosition({rectTransform->AnchoredPosition().x, loweredY_});
    CameraManager* cameras = CameraManager::GetInstance();
    if (eng::Camera* camera = cameras ? cameras->DecorateMainCamera : nullptr) {
        eng::Tweens::Kill(camera);
        camera->orthographicSize = DecorateManager::kClosedZoom;
    }
}

void DecorateWindow::Show() {
    const DecorateManager* decorate = DecorateManager::GetInstance();
    const FurnitureData* place = decorate ? decorate->currentFurniture : nullptr;
    if (!place) return;
    for (DecorateUIItem* item : items) item->Init();
    // A place already bought changes its variant for free, so its cost is not shown.
    if (costText) costText->SetActive(!place->isUnLock);
    if (txtCost) txtCost->text = std::to_string(place->unLockCost);
    // Done at each opening, so a screen whose shape has changed since the last one is taken into
    // account.
    FitToScreen();
    open_ = true;
    if (DecorateManager* zoom = DecorateManager::GetInstance()) zoom->Zoom(true);
    Slide(true);
}

void DecorateWindow::Hide() {
    open_ = false;
    if (DecorateManager* decorate = DecorateManager::GetInstance()) {
        if (RoomItem* room = decorate->GetRoomItem()) room->UpdateDisPlay();
        decorate->Zoom(false);
    }
    Slide(false);
}

void DecorateWindow::FitToScreen() {
    const auto* screen = rectTransform ? rectTransform->ParentRect() : nullptr;
    if (!screen) return;
    // A wide screen puts the window at the bottom right corner, kWideMargin in from the edge and
    // scaled by kWideScale; otherwise it is centred at full scale. The height is kept, as it
    // belongs to Slide.
    const bool wide = screen->Size().x > screen->Size().y;
    rectTransform->SetAnchors(wide ? eng::Vec2(1, 0) : eng::Vec2(0.5f, 0), wide ? eng::Vec2(1, 0) : eng::Vec2(0.5f, 0));
    rectTransform->SetPivot(wide ? eng::Vec2(1, 1) : eng::Vec2(0.5f, 1));
    rectTransform->SetAnchoredPosition({wide ? -kWideMargin : 0, rectTransform->AnchoredPosition().y});
    GetGameObject()->GetTransform().SetLocalScale(eng::Vec3(wide ? kWideScale : 1));
}

// To the raised or the lowered place: a second Show while open (or Hide while closed) cannot carry
// the window past either.
void DecorateWindow::Slide(bool up) {
    if (!rectTransform) return;
    eng::Tweens::Kill(rectTransform);
    eng::UiTweens::AnchorPosY(rectTransform, up ? loweredY_ + kRise : loweredY_, kSlideSeconds).SetEase(eng::Ease::Linear);
}

void DecorateWindow::UpdateItemChoose() {
    for (DecorateUIItem* item : items) item->UpdateChoose();
}

void DecorateWindow::Cancel(bool withSound) {
    // Makes a second Cancel harmless to the room: the saved variant is put back only while a
    // choice is under way.
    if (!open_) return;
    if (withSound) GameAudioController::PlayButtonAudio();
    if (DecorateManager* decorate = DecorateManager::GetInstance()) decorate->ReturnChoose();
    HideCaption();
    Hide();
}

void DecorateWindow::Sure() {
    DecorateManager* decorate = DecorateManager::GetInstance();
    FurnitureData* place = decorate ? decorate->currentFurniture : nullptr;
    if (!open_ || !place) return;
    GameAudioController::PlayButtonAudio();
    RoomManager* rooms = RoomManager::GetInstance();
    eng::SaveBatch together; // the coins and the room record are one change
    if (!place->isUnLock) {
        if (place->unLockCost >= GameController::CoinsCount()) {
            if (GetCoinPanel* offer = GetCoinPanel::GetInstance()) offer->ShowMe();
            // The window stays open with the tried variant still showing and the record unchanged,
            // so the player can get coins and confirm again, or cancel.
            return;
        }
        GameController::SpendCoins(place->unLockCost);
        place->isUnLock = true;
        // Counted once per place, since isUnLock is now set. CanSwitchRoom compares this count
        // with the number of places to open the next room.
        ++rooms->GetNowRoom().nowRoomProcess;
    }
    // Written for new and already bought places alike, before SaveData, so the purchase and the
    // variant are saved together.
    place->nowIndex = decorate->nowChooseIndex;
    rooms->SaveData();
    // Comes after the record has changed, because the progress, the lock on the forward button and
    // the coin texts are all read from it afresh.
    if (DecoratePanel* panel = DecoratePanel::GetInstance()) panel->UpdateProcess();
    HideCaption();
    Hide();
}
