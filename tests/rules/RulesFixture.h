#pragma once
// A fresh world with the rules and the real pop-up layouts on a canvas, an empty player data
// folder, and a level of the test's own as the current level. The first frame has run, so the
// pop-ups are hidden and the rules listen to "Reset".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "content/screens/PopupScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/LevelController.h"
#include "level/Level.h"
#include "rules/GameManager.h"
#include "tests/support/TempPlayerFolder.h"

class RulesTest : public ::testing::Test {
protected:
    // An exact binary fraction, so that 0.1 s and 5 s end within a frame of their time.
    static constexpr float kDt = 1.0f / 1024;

    void SetUp() override {
        folder.emplace("rules");
        dataDir = folder->Path();
        world.emplace();

        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        BuildPopupScreens(canvas);
        game = eng::GameObject::Create("Game");
        decorate = eng::GameObject::Create("Decorate");
        decorate->SetActive(false);
        rules = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        rules->game = game;
        rules->decorate = decorate;
        LevelController::CurrentLevel = &level;
        world->Frame(kDt);
    }

    void TearDown() override {
        world.reset();
        folder.reset();
    }

    // A new process on the same player folder.
    void Restart() {
        world.reset();
        world.emplace();
    }
    // The game's own assets folder (the first-start records); the folder puts the old one back.
    static void UseShippedAssets() { eng::DataPaths::SetAssetsDir(CURBSIDE_ASSETS_DIR); }

    // The level's budgets, taken over by the rules as at a level set-up.
    void UseBudgets(int moves, bool escort = false, int ambulanceMoves = 0) {
        level.maxMoveNum = moves;
        level.hasEscortCar = escort;
        level.EscortCarMoveNum = ambulanceMoves;
        rules->Init();
    }

    void Advance(float seconds) { world->Advance(seconds, kDt); }

    // What a press and release on the button does, without the layout in between.
    static void Press(eng::Button* button) { button->onClick.Invoke(); }

    std::optional<TempPlayerFolder> folder;
    std::filesystem::path dataDir;
    std::optional<eng::World> world;
    Level level;
    eng::GameObject* game = nullptr;
    eng::GameObject* decorate = nullptr;
    GameManager* rules = nullptr;
};
