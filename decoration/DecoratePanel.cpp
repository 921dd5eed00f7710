/*
 * Connects the decoration screen's buttons and texts to the room record, the coin box and the
 * choice window. Start fills the texts, binds the buttons and asks DecorateManager for the room;
 * from then on each action changes the state elsewhere and then refreshes the texts that show it.
 * The countdown is rewritten every frame, while the coin amounts change only when UpdateCoinText
 * or the "UpdateCoin" event runs. Paths that leave or rebuild the room first cancel an open
 * choice.
 */
#include "decoration/DecoratePanel.h"

#include <string>

#include "decoration/CollectRefresh.h"
#include "decoration/DecorateManager.h"
#include "decoration/DecorateWindow.h"
#include "decoration/RoomManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/EventCenter.h"
#include "foundation/save/UserDataManager.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "guidance/TipDataManager.h"
#include "rules/GameManager.h"
#include "screens/GamePanel.h"

namespace {

// Labels and buttons that were not assigned are skipped here and in Bind, so the callers need no
// checks of their own.
void SetText(eng::Text* label, const std::string& text) {
    if (label) label->text = text;
}

void Bind(eng::Button* button, const eng::Object& owner, std::function<void()> handler) {
    if (button) button->onClick.AddListener(owner, std::move(handler));
}

void Hint(int step) {
    if (TipDataManager* tips = TipDataManager::GetInstance()) tips->FingetButtonTip(step);
}

} // namespace

void DecoratePanel::Awake() {
    BasePanel::Awake();
    GetGameObject()->SetActive(false);
}

void DecoratePanel::Start() {
    // The texts come from the saved record and not from the room instance, so they can be filled
    // before the room is created at the end.
    Init();
    Bind(btnBack, *this, [this] { Back(); });
    Bind(btnCollectCoin, *this, [this] { Collect(); });
    Bind(btnStore, *this, [this] { CycleIcons(); });
    Bind(btnforward, *this, [this] { SwitchRoom(+1); });
    Bind(btnbehind, *this, [this] { SwitchRoom(-1); });
    updateCoin_ = EventCenter::GetInstance()->AddEventListener("UpdateCoin", this, [this] {
        SetText(txtCoinNum, std::to_string(GameController::CoinsCount()));
    });
    if (DecorateManager* decorate = DecorateManager::GetInstance())
        decorate->onIconChosen = [this] {
            ShowDecorateWindow();
            Hint(5);
        };
    CreateCurrentRoom();
}

void DecoratePanel::ShowMe() {
    BasePanel::ShowMe();
    UpdateCoinText();
    Hint(3);
}

void DecoratePanel::Update() {
    if (!collectRefresh || !txtRefreshTime) return;
    txtRefreshTime->text = collectRefresh->isFirstCollect ? "00:00:00" : collectRefresh->UpdateText();
}

void DecoratePanel::Init() {
    SetText(txtRoomName, RoomManager::GetInstance()->GetNowRoomName());
    ShowProgress();
    ShowRoomButtons();
    UpdateCoinText();
}

void DecoratePanel::ShowProgress() {
    RoomManager* rooms = RoomManager::GetInstance();
    const int bought = rooms->GetNowRoomProcess(), places = rooms->GetNowRoomAllProcessNum();
    SetText(txtRoomProcess, std::to_string(bought) + "/" + std::to_string(places));
    // With 3 of 8 places bought the bar is filled to 0.375. A room without places shows an empty
    // bar instead of dividing by zero.
    if (imageRoomProcess) imageRoomProcess->SetFillAmount(places > 0 ? static_cast<float>(bought) / places : 0);
}

void DecoratePanel::UpdateCoinText() {
    SetText(txtCoinNum, std::to_string(GameController::CoinsCount()));
    const int now = collectRefresh ? collectRefresh->nowCanCollectCoin : 0;
    SetText(txtCollectCoin, std::to_string(now) + "/" +
                                std::to_string(UserDataManager::GetInstance()->userData.maxCanCollectCoin));
    SetText(txtBtnCollectCoin, std::to_string(now));
}

void DecoratePanel::UpdateProcess() {
    ShowProgress();
    ShowRoomButtons();
    UpdateCoinText();
}

void DecoratePanel::CreateCurrentRoom() {
    if (DecorateManager* decorate = DecorateManager::GetInstance()) decorate->CreateRoom();
}

void DecoratePanel::ShowDecorateWindow() {
    if (decorateWindow) decorateWindow->Show();
}

void DecoratePanel::ReloadRoom() {
    // Cancelled before the rebuild, because ReturnChoose needs the selected id and the room that
    // RebuildRoom is about to drop. No sound, since the player pressed nothing in the window.
    if (decorateWindow && decorateWindow->IsOpen()) decorateWindow->Cancel(false);
    DecorateManager* decorate = DecorateManager::GetInstance();
    // If the room was never created there is nothing to replace, and the later CreateRoom will
    // start from the reset record anyway.
    if (decorate && decorate->currentRoom) decorate->RebuildRoom();
    Init();
}

void DecoratePanel::Back() {
    GameAudioController::PlayButtonAudio();
    // Leaving with the window open leaves the choice as it was saved.
    if (decorateWindow && decorateWindow->IsOpen()) decorateWindow->Cancel(false);
    if (GameManager* rules = GameManager::GetInstance()) rules->OpenGame();
}

void DecoratePanel::CycleIcons() {
    GameAudioController::PlayButtonAudio();
    if (DecorateManager* decorate = DecorateManager::GetInstance()) decorate->UpdateDisPlayType();
}

void DecoratePanel::Collect() {
    EventCenter::GetInstance()->EventTrigger("ButtonClick");
    // The event and the hint come with every press, even when the box is empty and no coins are
    // paid.
    Hint(4);
    if (collectRefresh && collectRefresh->nowCanCollectCoin > 0) {
        GameAudioController::PlayButtonAudio();
        // Paid out before Init, which sets the amount to 0. The texts follow last so that they
        // show the new total and the emptied box.
        GameController::CollectCoins(collectRefresh->nowCanCollectCoin);
        collectRefresh->Init();
        UpdateCoinText();
    }
    if (GamePanel* screen = GamePanel::GetInstance(); screen && screen->roomCollect) screen->roomCollect->SetActive(false);
}

void DecoratePanel::SwitchRoom(int step) {
    // A choice under way belongs to this room.
    DecorateManager* decorate = DecorateManager::GetInstance();
    // Everything is checked before the sound, so a press on a locked forward button stays silent
    // and changes nothing.
    if (!decorate || (decorateWindow && decorateWindow->IsOpen()) || !decorate->CanSwitchRoom(step)) return;
    GameAudioController::PlayButtonAudio();
    decorate->SwitchRoom(step);
    // The name, the progress and the arrows all depend on nowRoomIndex, which has just moved.
    Init();
}

void DecoratePanel::ShowRoomButtons() {
    RoomManager* rooms = RoomManager::GetInstance();
    const int index = rooms->roomData.nowRoomIndex;
    const int count = static_cast<int>(rooms->roomData.roomList.size());
    if (btnbehind) btnbehind->GetGameObject()->SetActive(index > 0);
    // In the first of three rooms (index 0) only the forward button shows, in the second both, and
    // in the last (index 2) only the one behind.
    if (btnforward) btnforward->GetGameObject()->SetActive(index + 1 < count);
    const DecorateManager* decorate = DecorateManager::GetInstance();
    // Asks the same question as the press itself, so the lock goes away as soon as the last place
    // of this room is bought and UpdateProcess runs.
    if (forwardLock) forwardLock->SetActive(!decorate || !decorate->CanSwitchRoom(+1));
}
