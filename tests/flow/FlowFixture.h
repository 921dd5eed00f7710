#pragma once
// A fresh world with the level-flow objects (game controller holding a small catalogue, level
// controller, spawner, audio) on one scene object, an empty player data folder, the game's sound
// clips, and bare fixture models for one car kind and one obstacle kind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/audio/AudioContent.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/io/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Routine.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "level/LevelDatabase.h"
#include "level/LevelObjectsSpawner.h"
#include "level/LevelPoolHandler.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleController.h"
#include "tests/support/TempPlayerFolder.h"

class FlowTest : public ::testing::Test {
protected:
    // Fine frames of an exact binary fraction, so that waits end within a millisecond of their time.
    static constexpr float kDt = 1.0f / 1024;

    void SetUp() override {
        folder.emplace("flow");
        dataDir = folder->Path();
        eng::DataPaths::SetAssetsDir(CURBSIDE_ASSETS_DIR);
        eng::Resources::AddContent(&RegisterAudioContent);
        world.emplace();

        database.movableObjects.emplace_back().name = "Car1x2";
        database.movableObjects[0].fieldElement.size = {1, 2};
        database.obstacles.emplace_back().name = "Cone";
        database.levels.resize(100);
        eng::Resources::RegisterPrefab("Cars/Classic/Car1x2", [] {
            eng::GameObject* car = eng::GameObject::Create("Car1x2");
            car->AddComponent<MovableController>();
            return car;
        });
        eng::Resources::RegisterPrefab("Obstacles/City/Cone", [] {
            eng::GameObject* cone = eng::GameObject::Create("Cone");
            cone->AddComponent<ObstacleController>();
            return cone;
        });

        eng::GameObject* game = eng::GameObject::Create("Game");
        game->AddComponent<eng::AudioSource>();
        audio = game->AddComponent<GameAudioController>();
        // Holds the catalogue only: start-up (environment, saved level) is not what these cases test.
        controller = game->AddComponent<GameController>();
        controller->levelDatabase = &database;
        controller->SetEnabled(false);
        game->AddComponent<LevelController>();
        game->AddComponent<LevelObjectsSpawner>();
        LevelPoolHandler::InitPools();
        backend().Clear();
    }

    void TearDown() override {
        world.reset();
        folder.reset();
    }

    static eng::NullAudioBackend& backend() { return eng::AudioBackend::BuiltInNull(); }

    // Makes level 0 of the catalogue hold this many cars in a row and this many obstacles, and
    // makes it the current level.
    const Level* UseLevel(int cars, int obstacleCount) {
        Level& level = database.levels[0];
        level.size = {15, 15};
        level.movableObjects.clear();
        level.obstacles.clear();
        for (int i = 0; i < cars; ++i) level.movableObjects.push_back({&database.movableObjects[0], {i, 2}, 0});
        for (int i = 0; i < obstacleCount; ++i) level.obstacles.push_back({&database.obstacles[0], {i, 10}, 0});
        LevelController::CurrentLevel = &level;
        return &level;
    }

    // Pitches of the played sounds of one clip, in order.
    static std::vector<float> PitchesOf(const char* clip) {
        std::vector<float> pitches;
        for (const eng::PlayedSound& sound : backend().Played())
            if (sound.clip == clip) pitches.push_back(sound.pitch);
        return pitches;
    }

    // Runs fine frames until condition holds (or limit seconds pass); the game time it held at.
    float TimeWhen(const std::function<bool()>& condition, float limit = 5) {
        const float start = eng::Time::time;
        while (!condition() && eng::Time::time - start < limit) world->Frame(kDt);
        return eng::Time::time - start;
    }

    // Runs the sequence to its end on the level controller, noting when each object of list
    // starts to show; returns the sequence's length.
    template <class T>
    float RunSequence(eng::Routine sequence, const std::vector<T*>& list, std::vector<float>& shownAt) {
        eng::RoutineHandle run = LevelController::instance->StartRoutine(std::move(sequence));
        shownAt.assign(list.size(), -1);
        const float begin = eng::Time::time;
        return TimeWhen([&] {
            for (size_t i = 0; i < list.size(); ++i)
                if (shownAt[i] < 0 && list[i]->GetTransform()->LocalScale().x > 0) shownAt[i] = eng::Time::time - begin;
            return !run.IsRunning();
        });
    }

    std::optional<TempPlayerFolder> folder;
    std::filesystem::path dataDir;
    std::optional<eng::World> world;
    LevelDatabase database;
    GameController* controller = nullptr;
    GameAudioController* audio = nullptr;
};
