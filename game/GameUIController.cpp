#include "game/GameUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "level/LevelObjectsSpawner.h"
#include "level/LevelPoolHandler.h"
#include "simulation/UITouchHandler.h"

void GameUIController::Start() {
    auto bind = [this](eng::Button* button, void (GameUIController::*handler)()) {
        if (button) button->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    bind(replayButton, &GameUIController::ReplayButton);
    bind(skipButton, &GameUIController::SkipButton);
    bind(firstLevelButton, &GameUIController::FirstLevelButton);
    bind(nextLevelButton, &GameUIController::NextLevelButton);
    bind(previousLevelButton, &GameUIController::PreviousLevel);
    bind(hideButton, &GameUIController::HideButton);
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
