// Cars never end up inside one another, whatever the timing of swipes, bumps and bounces: a
// replay of a sequence that once left two cars overlapping, and random swipes on several levels
// of the real scene, seeded, at a fixed frame time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "content/GameScene.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "foundation/save/PrefsSettings.h"
#include "game/LevelController.h"
#include "game/CameraController.h"
#include "level/FieldElement.h"
#include "level/Level.h"
#include "level/LevelObjectsSpawner.h"
#include "level/MovableObject.h"
#include "tests/e2e/CurbsideRun.h"
#include "tests/support/TempPlayerFolder.h"

namespace {

struct Parked {
    std::string name; // for the messages
    double x, z, yaw;
    int width, length;
};

// Which car covers each cell; a car off the grid or on a cell of another is a failure.
testing::AssertionResult EachOnItsOwnCells(const std::vector<Parked>& cars) {
    std::map<std::pair<int, int>, std::string> owner;
    for (const Parked& car : cars) {
        const bool alongX = std::lround(car.yaw) % 180 != 0;
        const int extentX = alongX ? car.length : car.width, extentZ = alongX ? car.width : car.length;
        const double left = car.x - extentX / 2.0, near = car.z - extentZ / 2.0;
        if (std::fabs(left - std::round(left)) > 1e-3 || std::fabs(near - std::round(near)) > 1e-3)
            return testing::AssertionFailure() << car.name << " at (" << car.x << ", " << car.z << ") is off the grid";
        for (int i = 0; i < extentX; ++i)
            for (int j = 0; j < extentZ; ++j) {
                const std::pair<int, int> cell{static_cast<int>(std::lround(left)) + i,
                                               static_cast<int>(std::lround(near)) + j};
                auto [at, fresh] = owner.emplace(cell, car.name);
                if (!fresh)
                    return testing::AssertionFailure() << car.name << " and " << at->second << " both cover cell ("
                                                       << cell.first << ", " << cell.second << ")";
            }
    }
    return testing::AssertionSuccess();
}

std::vector<Parked> FromDump(const nlohmann::json& dump) {
    std::vector<Parked> cars;
    for (const auto& car : dump["cars"])
        cars.push_back({"car " + std::to_string(car["index"].get<int>()), car["pos"][0], car["pos"][2], car["yaw"],
                        car["size"][0], car["size"][1]});
    return cars;
}

} // namespace

// Level 90: car 23 is swiped down onto car 27 right below it and, two frames later, car 27 up into
// it while car 23 is still in its bump. Car 27 used to drive two cells into car 23.
TEST_F(CurbsideTest, ACarSwipedIntoABumpingCarStopsBeforeIt) {
    RunResult run = Run(R"(
advance 2
tap 150 1650
advance 2
expect stage.game == true
dump
swipe-car 23 -z
frames 2
swipe-car 27 +z
advance 3
dump
)",
                        "--start-level 89");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    const auto& before = run.dumps[0]["cars"];
    const auto& after = run.dumps[1]["cars"];
    ASSERT_EQ(after.size(), before.size()) << "no car has left";
    EXPECT_EQ(after[27]["pos"], before[27]["pos"]) << "car 27 had nowhere to go";
    EXPECT_TRUE(EachOnItsOwnCells(FromDump(run.dumps[1])));
}

// Two cars one behind the other in one lane, both swiped the same way, and the first swiped again
// right away, which restarts it from rest: the second catches it up and hits it from behind. The
// first snapped back a cell, and the second, which had gained on it, came to stand inside it.
TEST_F(CurbsideTest, ACarThatCatchesUpWithTheOneAheadStopsBehindIt) {
    struct Case {
        int level, leader, follower;
        const char* direction;
        int framesBetween;
    };
    for (const Case& c : {Case{20, 10, 6, "-z", 0}, Case{29, 3, 7, "+z", 1}, Case{38, 3, 6, "+z", 0},
                          Case{42, 14, 13, "+x", 1}}) {
        SCOPED_TRACE("level index " + std::to_string(c.level));
        const std::string leader = "swipe-car " + std::to_string(c.leader) + " " + c.direction + "\n";
        const std::string follower = "swipe-car " + std::to_string(c.follower) + " " + c.direction + "\n";
        RunResult run = Run("advance 2.5\ntap 150 1650\nadvance 2.5\ndump\n" + leader + follower + "frames " +
                                std::to_string(c.framesBetween) + "\n" + leader + "advance 3\ndump\n",
                            "--start-level " + std::to_string(c.level));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.dumps.size(), 2u);
        EXPECT_EQ(run.dumps[1]["cars"].size(), run.dumps[0]["cars"].size()) << "both stopped on the lot";
        EXPECT_TRUE(EachOnItsOwnCells(FromDump(run.dumps[1])));
    }
}

namespace {

constexpr float kDt = 1.0f / 60.0f;

class RandomSwipes : public ::testing::Test {
protected:
    void SetUp() override {
        folder.emplace("swipes");
        dataDir = folder->Path();
    }
    void TearDown() override { folder.reset(); }

    static void Frames(eng::World& world, int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }

    // A swipe of 120 pixels in 4 frames from the car's place on the screen. The press may land on
    // another car drawn over it; that one moves then.
    static void Swipe(eng::World& world, const MovableController& car, eng::Vec2 direction) {
        const eng::Vec3 p = CameraController::MainCamera->WorldToScreenPoint(car.Position());
        const eng::Vec2 from(p.x, p.y);
        eng::Input::PushPointerDown(from);
        world.Frame(kDt);
        for (int step = 1; step <= 4; ++step) {
            eng::Input::PushPointerMove(from + direction * (30.0f * static_cast<float>(step)));
            world.Frame(kDt);
        }
        eng::Input::PushPointerUp(from + direction * 120.0f);
        world.Frame(kDt);
    }

    std::optional<TempPlayerFolder> folder;
    std::filesystem::path dataDir;
};

} // namespace

TEST_F(RandomSwipes, EveryCarStandsOnItsOwnCellsOnceTheLotIsStill) {
    const eng::Vec2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int level : {89, 12, 35, 47, 60, 73, 98}) {
        eng::World world;
        eng::DataPaths::SetAssetsDir(CURBSIDE_ASSETS_DIR);
        eng::DataPaths::SetPlayerDataDir(dataDir / std::to_string(level));
        ASSERT_TRUE(GameScene::Build().empty());
        PrefsSettings::SetInt(PrefsSettings::Key::CurrentLevelID, level);
        PrefsSettings::SetInt(PrefsSettings::Key::ActualLevelID, level);
        world.Advance(2, kDt);
        eng::Input::PushPointerDown({150, 1650});
        world.Frame(kDt);
        eng::Input::PushPointerUp({150, 1650});
        world.Advance(2, kDt);
        ASSERT_EQ(LevelObjectsSpawner::movables.size(), LevelController::CurrentLevel->movableObjects.size());

        std::mt19937 random(static_cast<unsigned>(level));
        eng::Vec3 last(0);
        for (int swipe = 0; swipe < 80 && !LevelObjectsSpawner::movables.empty(); ++swipe) {
            // Mostly a neighbour of the car swiped last, which may still be driving or bumping into it.
            std::vector<const MovableController*> pick;
            for (const MovableController* car : LevelObjectsSpawner::movables)
                if (glm::length(car->Position() - last) < 3.5f) pick.push_back(car);
            if (pick.empty() || std::bernoulli_distribution(0.3)(random))
                pick.assign(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end());
            const MovableController& car = *pick[std::uniform_int_distribution<size_t>(0, pick.size() - 1)(random)];
            last = car.Position();
            Swipe(world, car, directions[std::uniform_int_distribution<int>(0, 3)(random)]);
            // From a swipe on the very next frame to one after the bump has ended.
            Frames(world, std::uniform_int_distribution<int>(0, 14)(random));
        }
        world.Advance(3, kDt);

        std::vector<Parked> parked;
        for (const MovableController* car : LevelObjectsSpawner::movables) {
            ASSERT_FALSE(car->IsMoving()) << "level " << level;
            const eng::Vec2Int size = car->Data()->element->fieldElement.size;
            std::ostringstream name;
            name << "level " << level << " car at (" << car->Data()->position.x << ", " << car->Data()->position.y
                 << ")";
            parked.push_back({name.str(), car->Position().x, car->Position().z, car->Euler().y, size.x, size.y});
        }
        EXPECT_TRUE(EachOnItsOwnCells(parked));
    }
}
