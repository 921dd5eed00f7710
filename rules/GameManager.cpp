#include "rules/GameManager.h"

#include "decoration/DecoratePanel.h"
#include "engine/core/GameObject.h"
#include "engine/io/SaveBatch.h"
#include "engine/ui/Input.h"
#include "foundation/framework/EventCenter.h"
#include "foundation/save/UserDataManager.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "guidance/TipDataManager.h"
#include "level/Level.h"
#include "rules/ChallengeManager.h"
#include "screens/FailPanel.h"
#include "screens/GamePanel.h"
#include "simulation/Amburlance.h"
#include "simulation/UITouchHandler.h"

namespace {

// Opens the failure screen with the reason the move was refused.
void ShowFail(E_FailType type) {
    FailPanel* panel = FailPanel::GetInstance();
    if (!panel) return;
    panel->ShowMe();
    panel->Init(type);
}

} // namespace

void GameManager::Start() {
    // For the whole life of the scene: every replay restarts the counters.
    resetConnection_ = EventCenter::GetInstance()->AddEventListener("Reset", this, &GameManager::Init);
}

void GameManager::Update() {
    // The developer's reset of the player and challenge records, saved together.
    if (developerKeys && eng::Input::GetKeyDown("W")) {
        eng::SaveBatch together;
        UserDataManager::GetInstance()->InitData();
        ChallengeManager::GetInstance()->InitData();
        // The booster counts on the screen follow the fresh record.
        if (GamePanel* screen = GamePanel::GetInstance()) screen->UpdatePropItem();
    }
}

void GameManager::Init() {
    const Level* level = LevelController::CurrentLevel;
    nowMove = 0;
    canMoveNum = level ? level->maxMoveNum : kUnlimitedMoves;
    canAmburlanceMoveNum = level ? level->EscortCarMoveNum : 0;
}

bool GameManager::isMoveNumOut() {
    ++nowMove;
    // Listeners see every decided swipe, the refused ones too.
    EventCenter::GetInstance()->EventTrigger("MoveNum", nowMove);

    // Nothing is left to fail on a won lot; the level is won the moment its last car reaches the road.
    if (GameController::WinStage) return true;

    const Level* level = LevelController::CurrentLevel;
    const bool ambulanceWaiting = level && level->hasEscortCar && amburlanceCar && !amburlanceCar->isArrive;
    // The ambulance comes first: with both budgets spent its message is the one shown.
    if (ambulanceWaiting && canAmburlanceMoveNum <= 0) {
        amburlanceCar->isOutNum = true;
        ShowFail(E_FailType::AmburlanceMoveNum);
        return true;
    }
    if (canMoveNum <= 0) {
        ShowFail(E_FailType::MoveNumOut);
        return true;
    }
    if (canMoveNum != kUnlimitedMoves) --canMoveNum;
    if (ambulanceWaiting) --canAmburlanceMoveNum;
    if (TipDataManager* tips = TipDataManager::GetInstance()) tips->UpdateMoveNum();
    return false;
}

void GameManager::GameFail() {
    // Giving up on a level that has been won meanwhile leaves it won.
    if (GameController::WinStage) return;
    UITouchHandler::Enabled = false;
    GameController::ReplayLevel();
}

void GameManager::OpenDecorate() {
    StopUseMagnifier();
    // The tip banner would wait on the sleeping guidance layer for good.
    if (TipDataManager* tips = TipDataManager::GetInstance()) tips->Docancel();
    if (decorate) decorate->SetActive(true);
    if (game) game->SetActive(false);
    for (eng::GameObject* part : gameScreens) part->SetActive(false);
    if (GamePanel* screen = GamePanel::GetInstance()) screen->HideMe();
    if (DecoratePanel* room = DecoratePanel::GetInstance()) room->ShowMe();
}

void GameManager::OpenGame() {
    if (decorate) decorate->SetActive(false);
    if (game) game->SetActive(true);
    for (eng::GameObject* part : gameScreens) part->SetActive(true);
    if (GamePanel* screen = GamePanel::GetInstance()) screen->ShowMe();
    if (DecoratePanel* room = DecoratePanel::GetInstance()) room->HideMe();
}

bool GameManager::IsDecorateOpen() const { return decorate && decorate->ActiveSelf(); }
