// The game scene torn down and built again in the same world, as a scene switch does: the
// class-level pointers of the controllers, and those to what the scene holds (the lot, the HUD,
// the fade, the level and tutorial under way, the applied skins), never outlive their objects,
// and the rebuilt scene's ones are reached.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/CameraController.h"
#include "game/EnvironmentController.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/GameUIController.h"
#include "game/KeyboardPlay.h"
#include "game/LevelController.h"
#include "game/UIController.h"
#include "guidance/TutorialController.h"
#include "level/LevelObjectsSpawner.h"
#include "tests/support/TempPlayerFolder.h"

namespace {

constexpr float kDt = 1.0f / 64;

// Each controller's class-level pointer, and the component of the scene it should name.
struct Controllers {
    const void* level;
    const void* ui;
    const void* game;
    const void* camera;
    const void* mainCamera;
    const void* spawner;
    const void* tutorial;
    const void* audio;
    const void* keyboard;
    const void* environment;
    const void* gameUI;
};

Controllers Pointers() {
    return {LevelController::instance,     UIController::instance,
            GameController::instance,      CameraController::instance,
            CameraController::MainCamera,  LevelObjectsSpawner::instance,
            TutorialController::instance,  GameAudioController::instance,
            KeyboardPlay::instance,        LevelController::Environment,
            UIController::gameUI};
}

// The class-level pointers to data and parts of the scene, each set while it stands.
struct Named {
    const char* name;
    const void* pointer;
};

std::vector<Named> SceneData() {
    return {{"LevelController::CurrentLevel", LevelController::CurrentLevel},
            {"UIController::blackFadePanel", UIController::blackFadePanel.Get()},
            {"UIController::blackFadeCanvas", UIController::blackFadeCanvas.Get()},
            {"TutorialController::tutorial", TutorialController::tutorial},
            {"GameController::characterSkinProduct", GameController::characterSkinProduct},
            {"GameController::environmentSkinProduct", GameController::environmentSkinProduct}};
}

void ExpectAllSet(bool set) {
    for (const Named& data : SceneData()) EXPECT_EQ(data.pointer != nullptr, set) << data.name;
}

template <typename T>
T* Find() {
    for (eng::GameObject* root : eng::Scene::Current()->RootObjects())
        for (T* found : root->GetComponentsInChildren<T>(true)) return found;
    return nullptr;
}

Controllers InTheScene() {
    CameraController* camera = Find<CameraController>();
    return {Find<LevelController>(),
            Find<UIController>(),
            Find<GameController>(),
            camera,
            camera ? camera->GetGameObject()->GetComponent<eng::Camera>() : nullptr,
            Find<LevelObjectsSpawner>(),
            Find<TutorialController>(),
            Find<GameAudioController>(),
            Find<KeyboardPlay>(),
            Find<EnvironmentController>(),
            Find<GameUIController>()};
}

void ExpectSame(const Controllers& a, const Controllers& b) {
    EXPECT_EQ(a.level, b.level) << "LevelController";
    EXPECT_EQ(a.ui, b.ui) << "UIController";
    EXPECT_EQ(a.game, b.game) << "GameController";
    EXPECT_EQ(a.camera, b.camera) << "CameraController";
    EXPECT_EQ(a.mainCamera, b.mainCamera) << "CameraController::MainCamera";
    EXPECT_EQ(a.spawner, b.spawner) << "LevelObjectsSpawner";
    EXPECT_EQ(a.tutorial, b.tutorial) << "TutorialController";
    EXPECT_EQ(a.audio, b.audio) << "GameAudioController";
    EXPECT_EQ(a.keyboard, b.keyboard) << "KeyboardPlay";
    EXPECT_EQ(a.environment, b.environment) << "LevelController::Environment";
    EXPECT_EQ(a.gameUI, b.gameUI) << "UIController::gameUI";
}

} // namespace

TEST(SceneRebuildTest, ControllerPointersGoWithTheirObjectsAndFollowTheRebuiltScene) {
    TempPlayerFolder folder{"rebuild"};
    eng::World world;
    eng::DataPaths::SetAssetsDir(CURBSIDE_ASSETS_DIR);
    // The opening zoom, so that every controller has woken and started, then the first tap's
    // start of the first level, whose tutorial begins.
    auto buildAndStart = [&world] {
        ASSERT_TRUE(GameScene::Build().empty());
        world.Advance(3, kDt);
        GameController::StartGame();
        world.Advance(1, kDt);
    };
    buildAndStart();
    const Controllers first = Pointers();
    ExpectSame(first, InTheScene());
    ASSERT_NE(first.level, nullptr);
    ASSERT_NE(first.mainCamera, nullptr);
    ASSERT_NE(first.environment, nullptr);
    {
        SCOPED_TRACE("standing");
        ExpectAllSet(true);
    }

    eng::Scene::Current()->DestroyAllExceptPersistent();
    world.Frame(kDt); // freed at the end of the frame
    {
        SCOPED_TRACE("torn down");
        ExpectSame(Pointers(), Controllers{});
        ExpectAllSet(false);
    }

    buildAndStart();
    {
        SCOPED_TRACE("built again");
        ExpectSame(Pointers(), InTheScene());
        EXPECT_NE(LevelController::instance, nullptr);
        ExpectAllSet(true);
    }
}
