/*
 * Wires the heads-up buttons to the game's class-level operations and shows the shared stage flags
 * on the panel. Start binds the buttons and then runs Update once, so the title and replay button
 * are right from the start; after that Update polls StartStage and CanReplay rather than waiting
 * to be told of a change. Handlers that must not act in some state test the flags themselves,
 * because a hidden or dimmed look alone does not block a call.
 */
#include "game/GameUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/UIController.h"
#include "level/LevelObjectsSpawner.h"
#include "level/LevelPoolHandler.h"
#include "rules/GameManager.h"
#include "simulation/UITouchHandler.h"
#include "store/StorePanel.h"

GameUIController::~GameUIController() {
    // Cleared only while it still names this panel, so a newer panel registered there survives
    // this one's destruction.
    if (UIController::gameUI == this) UIController::gameUI = nullptr;
}

void GameUIController::Start() {
    auto bind = [this](eng::Button* button, void (GameUIController::*handler)()) {
        // A button the scene leaves unset is skipped.
        if (button) button->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
    };
    bind(replayButton, &GameUIController::ReplayButton);
    bind(skipButton, &GameUIController::SkipButton);
    bind(firstLevelButton, &GameUIController::FirstLevelButton);
    bind(nextLevelButton, &GameUIController::NextLevelButton);
    bind(previousLevelButton, &GameUIController::PreviousLevel);
    bind(hideButton, &GameUIController::HideButton);
    bind(shopButton, &GameUIController::ShopButton);
    // Update dims through this group's alpha, so the button gets one if the scene gave it none.
    if (replayButton && !replayButton->GetGameObject()->GetComponent<eng::CanvasGroup>())
        replayButton->GetGameObject()->AddComponent<eng::CanvasGroup>();
    Update();
}

void GameUIController::Update() {
    if (title && title->ActiveSelf() != GameController::StartStage) title->SetActive(GameController::StartStage);
    if (!replayButton) return;
    eng::GameObject* replay = replayButton->GetGameObject();
    // Equal values mean the state is wrong: active on the start screen, or inactive off it.
    if (replay->ActiveSelf() == GameController::StartStage) replay->SetActive(!GameController::StartStage);
    if (auto* group = replay->GetComponent<eng::CanvasGroup>()) group->alpha = UITouchHandler::CanReplay ? 1 : kDimmedAlpha;
}

void GameUIController::ReplayButton() {
    if (!UITouchHandler::CanReplay) return;
    GameController::ReplayLevel();
    GameAudioController::PlayButtonAudio();
}

void GameUIController::SkipButton() {
    GameAudioController::PlayButtonAudio();
    GameController::SkipLevel();
}

void GameUIController::FirstLevelButton() {
    eng::Log::Info("开始游戏");
    if (!GameController::WinStage) GameController::FirstLevelDev();
}

void GameUIController::NextLevelButton() {
    if (GameController::WinStage) return;
    // The present lot is emptied before NextLevel is asked for another one without a transition.
    LevelPoolHandler::ReturnEverythingToPool();
    LevelObjectsSpawner::DisableMovables();
    GameController::NextLevel(false);
}

void GameUIController::PreviousLevel() {
    if (!GameController::WinStage) GameController::PrevLevelDev();
}

void GameUIController::HideButton() {
    if (devPanel) devPanel->SetActive(false);
}

void GameUIController::ShopButton() {
    GameManager* rules = GameManager::GetInstance();
    if (!rules || !rules->canClickBtn) return;
    GameAudioController::PlayButtonAudio();
    if (StorePanel* store = StorePanel::GetInstance()) store->ShowMe();
}
