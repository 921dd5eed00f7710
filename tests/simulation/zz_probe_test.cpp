/*
 * Plays a single-car level built from environment variables and prints what the car does, with no
 * check on the printed values. The test copies the assets into a temporary folder, writes the
 * level there, points the data paths at that copy and builds the scene from it. It then steps the
 * world at 60 frames a second: two seconds of settling, one tap, 80 frames of waiting, one swipe
 * and 90 frames of watching. Contacts are printed as they happen by a listener on the car, and
 * setting V adds a line for each frame.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/io/DataPaths.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Input.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "level/LevelObjectsSpawner.h"
#include "simulation/MovableController.h"
#include "tests/rules/TestLevels.h"

// Added to the car only after the tap, so contacts from the settling phase are not printed.
struct Spy : eng::Component {
    void OnTriggerEnter(eng::Collider* other) override { std::cout << eng::Time::time << " TRIGGER " << other->GetGameObject()->name << "\n"; }
    void OnCollisionEnter(const eng::Collision&) override { std::cout << eng::Time::time << " COLLISION\n"; }
};
TEST(Probe, TopRow) {
    // mkdtemp replaces the six X characters in place and creates the folder, so the path is taken
    // from the string only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "curbside-probe-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::filesystem::path root = pattern;
    std::filesystem::copy(CURBSIDE_ASSETS_DIR, root / "assets", std::filesystem::copy_options::recursive);
    // KIND, X, Y and A must be set, because a null from getenv is not valid for std::string or
    // atoi. KIND also decides the flags: Ambulance sets hasEscortCar and VIPCar sets hasVIPCar.
    std::string kind = std::getenv("KIND"); nlohmann::json lvl = {{"size", {6, 7}}, {"hasVIPCar", kind == "VIPCar"}, {"hasEscortCar", kind == "Ambulance"}, {"EscortCarMoveNum", 3}, {"movableObjects", {rules_levels::Car(std::getenv("KIND"), std::atoi(std::getenv("X")), std::atoi(std::getenv("Y")), std::atoi(std::getenv("A")))}}};
    rules_levels::WriteMainLevels(root / "assets", {lvl});
    eng::World world;
    eng::DataPaths::SetAssetsDir(root / "assets");
    eng::DataPaths::SetPlayerDataDir(root / "data");
    { auto errs = GameScene::Build(); for (auto& e : errs) std::cout << "ERR " << e << "\n"; ASSERT_TRUE(errs.empty()); }
    const float dt = 1.0f / 60;
    world.Advance(2, dt);
    // Press and release each get a frame of their own.
    eng::Input::PushPointerDown({150, 1650}); world.Frame(dt);
    eng::Input::PushPointerUp({150, 1650}); world.Frame(dt);
    ASSERT_EQ(LevelObjectsSpawner::movables.size(), 1u);
    LevelObjectsSpawner::movables[0]->GetGameObject()->AddComponent<Spy>();
    for (int i = 0; i < 80; ++i) {
        world.Frame(dt);
        if (!LevelObjectsSpawner::movables.empty()) {
            auto* car = LevelObjectsSpawner::movables[0];
            auto* c = car->GetGameObject()->GetComponent<eng::BoxCollider>();
            auto box = c->WorldBox();
            if (std::getenv("V")) std::cout << eng::Time::time << " scale " << car->GetTransform()->LocalScale().z << " front " << box.center.z + box.halfExtents.z << "\n";
        }
    }
    ASSERT_EQ(LevelObjectsSpawner::movables.size(), 1u);
    MovableController* car = LevelObjectsSpawner::movables[0];
    // DX and DY are required too, and std::stof throws on text that is not a number.
    car->TryMove({std::stof(std::getenv("DX")), std::stof(std::getenv("DY"))});
    for (int i = 0; i < 90; ++i) { world.Frame(dt); auto* c = car->GetGameObject()->GetComponent<eng::BoxCollider>(); auto box = c->WorldBox();
      if (std::getenv("V")) std::cout << eng::Time::time << " z " << car->Position().z << " front " << box.center.z + box.halfExtents.z << " fin " << car->IsFinishing() << " moving " << car->isMoving << " scale " << car->GetTransform()->LocalScale().z << "\n"; }
    std::cout << "pos " << car->Position().x << "," << car->Position().z << " active " << car->GetGameObject()->ActiveSelf() << " finishing " << car->IsFinishing() << " n " << LevelObjectsSpawner::movables.size() << "\n";
    std::filesystem::remove_all(root);
}
