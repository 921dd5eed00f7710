// The swipe input in the real game scene: presses, drags and releases pushed through eng::Input
// reach UITouchHandler through the UI event system.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "level/LevelObjectsSpawner.h"
#include "simulation/MovableController.h"
#include "simulation/UITouchHandler.h"
#include "tests/rules/TestLevels.h"
#include "tests/support/TempPlayerFolder.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Off the lot and off every button.
const eng::Vec2 kEmptySpot{150, 1650};

// Builds the whole game scene for each test over its own player folder and asset copy. The world
// is a member, so it exists before SetUp puts the scene in it.
class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.emplace("touch");
        dataDir = folder->Path();
        // Free play on level 1: its tutorial would let only one car be touched, one way.
        rules_levels::DropTutorials(folder->UseShippedAssetsCopy());
        eng::DataPaths::SetPlayerDataDir(dataDir / "data");
        ASSERT_TRUE(GameScene::Build().empty());
    }
    void TearDown() override { folder.reset(); }

    void Press(eng::Vec2 p) {
        // The event is only queued here; the frame that follows delivers it, so a test can check
        // the result right after the call.
        eng::Input::PushPointerDown(p);
        world.Frame(kDt);
    }
    void Drag(eng::Vec2 p) {
        eng::Input::PushPointerMove(p);
        world.Frame(kDt);
    }
    void Release(eng::Vec2 p) {
        eng::Input::PushPointerUp(p);
        world.Frame(kDt);
    }

    // Past the opening zoom, the first tap and the bounce-in of level 1: three parked cars along Z.
    void StartPlaying() {
        // Two seconds outlast the opening zoom. A tap before it ends would be ignored, as the
        // first test shows, and the level would not start.
        world.Advance(2, kDt);
        Press(kEmptySpot);
        Release(kEmptySpot);
        world.Advance(1, kDt);
        // A failed ASSERT here leaves this helper but not the calling test, which then runs on
        // with a level that is not ready.
        ASSERT_TRUE(GameController::GameStage);
        ASSERT_TRUE(UITouchHandler::Enabled);
        ASSERT_EQ(LevelObjectsSpawner::movables.size(), 3u);
    }

    MovableController* Car() { return LevelObjectsSpawner::movables[0]; }
    // The car's place on the screen, on whole pixels so that drag lengths are exact.
    eng::Vec2 CarOnScreen() {
        eng::Vec3 p = CameraController::MainCamera->WorldToScreenPoint(Car()->Position());
        return {std::round(p.x), std::round(p.y)};
    }

    std::optional<TempPlayerFolder> folder;
    std::filesystem::path dataDir;
    eng::World world;
};

TEST_F(TouchTest, FirstTapStartsTheGameOnceInputIsOn) {
    world.Frames(2, kDt);
    ASSERT_FALSE(UITouchHandler::Enabled) << "input stays off until the opening zoom shows the start panel";
    Press(kEmptySpot);
    Release(kEmptySpot);
    EXPECT_TRUE(GameController::StartStage) << "a press while input is off is ignored";
    EXPECT_FALSE(eng::Log::Contains("开始游戏"));

    world.Advance(2, kDt);
    ASSERT_TRUE(UITouchHandler::Enabled);
    Press(kEmptySpot);
    // The stage changes on the press, before any release. The log line was checked as absent
    // above, so this press is what wrote it.
    EXPECT_FALSE(GameController::StartStage);
    EXPECT_TRUE(eng::Log::Contains("开始游戏"));
    Release(kEmptySpot);
}

TEST_F(TouchTest, FiftyPixelsIsNoSwipeFiftyOneIs) {
    StartPlaying();
    eng::Vec2 at = CarOnScreen();
    Press(at);
    Drag(at + eng::Vec2(0, 50));
    EXPECT_FALSE(Car()->IsMoving());
    EXPECT_FALSE(UITouchHandler::CanReplay);
    // Still the same press: the length counts from where the finger went down, 51 pixels, and not
    // from the last drag, which would give 1.
    Drag(at + eng::Vec2(0, 51));
    EXPECT_TRUE(Car()->IsMoving());
    EXPECT_EQ(Car()->movementDirection, eng::Vec3(0, 0, 1)) << "the finger went up the screen";
    EXPECT_TRUE(UITouchHandler::CanReplay) << "the first swipe arms the replay button";
}

TEST_F(TouchTest, OnePressGivesOneMoveOrder) {
    StartPlaying();
    eng::Vec2 at = CarOnScreen();
    Press(at);
    Drag(at + eng::Vec2(0, 60));
    ASSERT_TRUE(Car()->IsMoving());
    // Stopped by hand, because a car still driving from the first swipe would hide whether the
    // second drag gave an order. That drag ends 120 pixels from the press and 60 from the last
    // point, over the limit of 50 by either measure.
    Car()->isMoving = false;
    Drag(at + eng::Vec2(0, 120));
    EXPECT_FALSE(Car()->IsMoving()) << "the swipe of this press is used up";
    Release(at + eng::Vec2(0, 120));
}

TEST_F(TouchTest, DiagonalSwipeOnACarAlongZDrivesAlongZ) {
    StartPlaying();
    eng::Vec2 at = CarOnScreen();
    Press(at);
    // About 72 pixels long, and more sideways than up. The car stands along Z and cannot drive
    // sideways, so the upward 40 decides the direction.
    Drag(at + eng::Vec2(60, 40));
    ASSERT_TRUE(Car()->IsMoving());
    EXPECT_EQ(Car()->movementDirection, eng::Vec3(0, 0, 1));
}

TEST_F(TouchTest, PressWhileInputIsOffIsIgnoredEvenOnACar) {
    StartPlaying();
    // Turned off after StartPlaying, which itself needs input on.
    UITouchHandler::Enabled = false;
    eng::Vec2 at = CarOnScreen();
    Press(at);
    Drag(at + eng::Vec2(0, 100));
    Release(at + eng::Vec2(0, 100));
    for (MovableController* car : LevelObjectsSpawner::movables) EXPECT_FALSE(car->IsMoving());
    EXPECT_FALSE(UITouchHandler::CanReplay);
}

} // namespace
