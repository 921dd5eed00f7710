/*
 * Checks how a level is timed, chosen, restarted and emptied, through the static calls of the game
 * and level controllers. The first cases set up a level or level ids and read the results,
 * stepping frames where a restart takes time. The rest use a fixture that spawns four cars, puts
 * chosen ones at a road by hand and asks which of them must wait. The order in which cars reach
 * the road matters there, as each one is judged against those that left before it.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "foundation/framework/EventCenter.h"
#include "game/EnvironmentController.h"
#include "simulation/UITouchHandler.h"

namespace {

// The first two cases show the two rates: 7 obstacles give 0.03 x 7 + 0.7 = 0.91 s and 12 cars
// give 0.016 x 12 + 0.7 = 0.892 s. In the last, 2 cars would give 0.732 s, so the expected 0.8 s
// is a lower bound.
TEST_F(FlowTest, WaitTimeGrowsWithTheLargerListOfTheLevel) {
    struct Case {
        int cars, obstacles;
        float seconds;
    };
    for (const Case& c : {Case{4, 7, 0.03f * 7 + 0.7f}, Case{12, 0, 0.016f * 12 + 0.7f}, Case{2, 1, 0.8f}}) {
        UseLevel(c.cars, c.obstacles);
        EXPECT_FLOAT_EQ(LevelController::GetWaitTime(), c.seconds) << c.cars << " cars, " << c.obstacles << " obstacles";
    }
}

TEST_F(FlowTest, PastLevelNinetyNineLevelsAreDrawnAtRandomButNeverTheFirstOrThePreviousOne) {
    GameController::SetCurrentLevelId(98);
    GameController::SetActualLevelId(98);
    GameController::NextLevel(false);
    EXPECT_EQ(GameController::CurrentLevelId(), 99);
    EXPECT_EQ(GameController::ActualLevelId(), 99) << "the last level of the ordered sequence";

    GameController::NextLevel(false);
    EXPECT_EQ(GameController::CurrentLevelId(), 100);
    EXPECT_TRUE(eng::Log::Contains("LEVEL 101"));
    // The draw is random, so many wins are sampled. Starting from 99 makes the first draw differ
    // from the last ordered level as well; index 0 is the level that must not come back.
    int previous = 99;
    for (int win = 0; win < 300; ++win) {
        const int actual = GameController::ActualLevelId();
        ASSERT_GE(actual, 1);
        ASSERT_LE(actual, 99);
        ASSERT_NE(actual, previous) << "after win " << win;
        previous = actual;
        GameController::NextLevel(false);
    }
    EXPECT_EQ(LevelController::CurrentLevel, &database.levels[static_cast<size_t>(GameController::ActualLevelId())]);
}

TEST_F(FlowTest, ASecondReplayWhileOneRunsIsIgnored) {
    UseLevel(2, 0);
    LevelObjectsSpawner::SpawnCars(true);
    int resets = 0;
    const EventConnection counting = EventCenter::GetInstance()->AddEventListener("Reset", this, [&resets] { ++resets; });

    GameController::ReplayLevel();
    EXPECT_TRUE(LevelController::isReplaying);
    world->Advance(0.1f, kDt);
    GameController::ReplayLevel();
    // Two cars: hiding takes 2 x 0.05 + 2 x 0.05 + 0.5 s, spawning again the same.
    const float length = 0.1f + TimeWhen([] { return !LevelController::isReplaying; });
    // TimeWhen counts from its own start, so the 0.1 s already run is added. A restart by the
    // second press would end near 1.5 s, well outside the tolerance.
    EXPECT_NEAR(length, 1.4f, 0.01f) << "the first restart runs to its end, not restarted by the second press";
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
    EXPECT_TRUE(UITouchHandler::Enabled);
}

// Cars of length 2 leave toward one road end at the origin; they stand on the Z axis.
class FinishingCarsTest : public FlowTest {
protected:
    // The base set-up comes first because it creates the world that these objects need. The level
    // must also be current before the cars are placed.
    void SetUp() override {
        FlowTest::SetUp();
        auto* environment = eng::GameObject::Create("Environment")->AddComponent<EnvironmentController>();
        environment->leftOutRoadEndPoint = &eng::GameObject::Create("End")->GetTransform();
        LevelController::Environment = environment;
        for (eng::Collider*& road : roads) {
            eng::GameObject* piece = eng::GameObject::Create("Road");
            piece->tag = "Road";
            road = piece->AddComponent<eng::BoxCollider>();
        }
        UseLevel(4, 0);
        PlaceCars();
    }

    // Every car back on the lot, none leaving.
    void PlaceCars() {
        // The list kept here still holds cars that have left the spawner's list, so those are
        // disabled too. On the first call it is empty and nothing happens.
        for (MovableController* car : cars) car->Disable();
        LevelObjectsSpawner::SpawnCars(true);
        cars = LevelObjectsSpawner::movables;
    }

    // The car reaches the road at z.
    MovableController* Leave(int car, float z, int road = 0) {
        MovableController* leaving = cars[static_cast<size_t>(car)];
        // Position and moving state are set before the trigger, since the car checks for others
        // when it touches the road.
        leaving->SetPosition({0, 0, z});
        leaving->isMoving = true;
        leaving->OnTriggerEnter(roads[static_cast<size_t>(road)]);
        return leaving;
    }

    eng::Collider* roads[2] = {};
    std::vector<MovableController*> cars;
};

TEST_F(FinishingCarsTest, ALeavingCarWaitsForAnotherCloseBehindIt) {
    struct Case {
        const char* what;
        float otherZ;
        int otherRoad;
        bool close;
    };
    // current stands 20 from the road end; the threshold is (2 + 2) / 2 + 10 = 12.
    const Case cases[] = {
        {"10.5 behind", 30.5f, 0, true},
        {"12.5 behind", 32.5f, 0, false},
        {"1.5 ahead, within its length", 18.5f, 0, true},
        {"2.1 ahead, beyond its length", 17.9f, 0, false},
        {"10.5 behind on another road", 30.5f, 1, false},
    };
    // Placing the cars afresh keeps those of the previous case out of the check. The other car
    // leaves first so that it is already on its way when current arrives.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceCars();
        Leave(0, c.otherZ, c.otherRoad);
        MovableController* current = Leave(1, 20);
        EXPECT_EQ(LevelController::IsOtherFinishingMovableClose(current), c.close);
        EXPECT_EQ(current->IsWaitingForOtherCarToPass(), c.close) << "the car's own check at the road agrees";
        EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 2) << "both left the lot's list";
    }
}

TEST_F(FinishingCarsTest, AWaitingCarOrOneThatHasDrivenOffNeverCounts) {
    // Car 1 stops 9.5 in front of this one, within the threshold of 12. Car 2 at 20 is 20 away
    // from it, so car 0 cannot be what holds car 2.
    Leave(0, 40); // holds the next one
    MovableController* waiting = Leave(1, 30.5f);
    ASSERT_TRUE(waiting->IsWaitingForOtherCarToPass());
    MovableController* current = Leave(2, 20);
    EXPECT_FALSE(LevelController::IsOtherFinishingMovableClose(current)) << "10.5 behind, but itself waiting";

    // With the cars behind gone, a fourth car 10.5 behind holds current.
    cars[0]->Disable();
    cars[1]->Disable();
    // No car is left behind this one, and car 2 is 10.5 ahead, beyond the length of 2, so it does
    // not wait and does count.
    MovableController* other = Leave(3, 30.5f);
    ASSERT_TRUE(LevelController::IsOtherFinishingMovableClose(current));
    other->Disable();
    EXPECT_FALSE(LevelController::IsOtherFinishingMovableClose(current)) << "its exit drive is over";
}

} // namespace
