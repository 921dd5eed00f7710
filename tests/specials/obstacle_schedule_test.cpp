// The scripted movements of obstacles: the special bollard that sinks and rises on every second
// move of the player, the looping schedule of moving obstacles, and the car check that keeps
// either from closing on a car; and that every environment skin ships both kinds.
#include <string>

#include "SpecialsFixture.h"
#include "content/StoreCatalogue.h"
#include "store/StoreDatabase.h"
#include "engine/physics/Collider.h"
#include "store/EnvironmentSkinProduct.h"

using eng::Vec3;

namespace {

using ScheduleTest = SpecialsTest;

// Local height of the movable part when fully down; standing up is 0.
constexpr float kDown = -0.88f; // the shipped bollard's sunk post

float PostHeight(const ObstacleController* obstacle) { return obstacle->movablePart->LocalPosition().y; }
// Whether cars are stopped is read from the collider's enabled state, not from the post's height,
// because the two change at different moments of a movement.
bool Blocks(const ObstacleController* obstacle) { return obstacle->blockingCollider->Enabled(); }

TEST_F(ScheduleTest, BollardSinksAfterTheSecondMoveAndRisesAfterTheFourth) {
    ObstacleController* bollard = SpawnObstacle("SpecialBollard", {3, 5}, 0);
    ASSERT_EQ(PostHeight(bollard), 0) << "placed standing up";
    ASSERT_TRUE(Blocks(bollard));

    RaiseMoves(1, 1);
    // 90 frames are 1.5 seconds, so a release that was merely delayed would have shown by now.
    Frames(90);
    EXPECT_EQ(PostHeight(bollard), 0) << "an odd move releases nothing";

    RaiseMoves(2, 2);
    // The clock is read right after the event, so the time until the post first moves is the delay
    // itself, give or take two frames.
    const float released = eng::Time::time;
    ASSERT_TRUE(RunUntil([&] { return PostHeight(bollard) < 0; }, 2));
    EXPECT_NEAR(eng::Time::time - released, ObstacleController::kBollardDelay, 2 * kFrame);
    EXPECT_TRUE(Blocks(bollard)) << "a sinking bollard blocks until it is down";
    // The collider goes off only at the end of the sinking, which is why the post must already be
    // at its lowest point here.
    ASSERT_TRUE(RunUntil([&] { return !Blocks(bollard); }, 1));
    EXPECT_FLOAT_EQ(PostHeight(bollard), kDown);

    RaiseMoves(3, 3);
    Frames(90);
    EXPECT_FALSE(Blocks(bollard));
    EXPECT_FLOAT_EQ(PostHeight(bollard), kDown);

    RaiseMoves(4, 4);
    const float rising = eng::Time::time;
    // Rising is the other way round: the collider comes on as the post starts to move, so the
    // height is still within 0.1 of the bottom when blocking is first seen.
    ASSERT_TRUE(RunUntil([&] { return Blocks(bollard); }, 2));
    EXPECT_NEAR(eng::Time::time - rising, ObstacleController::kBollardDelay, 2 * kFrame);
    EXPECT_LT(PostHeight(bollard), kDown + 0.1f) << "it blocks from its first moment up";
    Frames(30);
    EXPECT_FLOAT_EQ(PostHeight(bollard), 0);
    EXPECT_TRUE(Blocks(bollard));
}

TEST_F(ScheduleTest, RisingBollardWaitsForTheCarStandingOnIt) {
    ObstacleController* bollard = SpawnObstacle("SpecialBollard", {3, 5}, 0);
    RaiseMoves(1, 2);
    ASSERT_TRUE(RunUntil([&] { return !Blocks(bollard); }, 2));

    // Parked across the bollard's cell.
    MovableController* car = SpawnCar("Car1x2", {3, 5}, 90);
    // Move 4 is the one that asks the bollard to rise. The two seconds that follow outlast its
    // delay, so it is the car that holds it down.
    RaiseMoves(3, 4);
    Frames(120);
    EXPECT_FALSE(Blocks(bollard));
    EXPECT_FLOAT_EQ(PostHeight(bollard), kDown);

    // Three units along z take the car, which lies across the column, out of the bollard's cell.
    // No further move is raised, so the waiting bollard has to notice this by itself.
    car->SetPosition(car->Position() + Vec3(0, 0, 3));
    const float left = eng::Time::time;
    ASSERT_TRUE(RunUntil([&] { return Blocks(bollard); }, 1));
    EXPECT_LE(eng::Time::time - left, ObstacleController::kCarCheckPeriod + 2 * kFrame) << "tested every 0.1 s";
}

// The lot's obstacles are made anew when the environment skin changes during a level: a bollard
// placed again under a car that stands on it while it is down must not come up through the car.
TEST_F(ScheduleTest, ABollardPlacedAgainUnderACarStaysDownUntilTheCarHasGone) {
    ObstacleController* bollard = SpawnObstacle("SpecialBollard", {3, 5}, 0);
    RaiseMoves(1, 2);
    ASSERT_TRUE(RunUntil([&] { return !Blocks(bollard); }, 2));
    MovableController* car = SpawnCar("Car1x2", {3, 5}, 90);

    // Placing it again would normally stand it up at once, as the first placement does; with a car
    // on the cell it must remain down and not blocking.
    bollard->Init(bollard->Data());
    Frames(30);
    EXPECT_FALSE(Blocks(bollard));
    EXPECT_FLOAT_EQ(PostHeight(bollard), kDown);

    car->SetPosition(car->Position() + Vec3(0, 0, 3));
    ASSERT_TRUE(RunUntil([&] { return Blocks(bollard); }, 1)) << "up once the car has gone";
    Frames(30);
    EXPECT_FLOAT_EQ(PostHeight(bollard), 0);
    // The bollard is up again after the new placement, so move 4 now sinks it. Without that
    // placement, move 4 would have been the one that raises it.
    RaiseMoves(3, 4);
    ASSERT_TRUE(RunUntil([&] { return !Blocks(bollard); }, 2)) << "and it keeps time with the moves";
}

// A car driving up column 3 toward the bollard in row 5.
TEST_F(ScheduleTest, OnlyTheRaisedBollardStopsACar) {
    for (bool sunk : {false, true}) {
        SCOPED_TRACE(sunk ? "sunk" : "raised");
        Fresh();
        ObstacleController* bollard = SpawnObstacle("SpecialBollard", {3, 5}, 0);
        if (sunk) {
            RaiseMoves(1, 2);
            ASSERT_TRUE(RunUntil([&] { return !Blocks(bollard); }, 2));
        }
        MovableController* car = SpawnCar("Car1x2", {3, 7}, 0);
        car->TryMove(kSwipeUp);
        // The wait ends on either outcome: the car is on its way out, or it has stopped and any
        // movement from a collision is over. Waiting for just one of them would time out in the
        // other case.
        ASSERT_TRUE(RunUntil([&] { return car->IsFinishing() || (!car->isMoving && !car->isCollisionMovement); }, 3));
        EXPECT_EQ(car->IsFinishing(), sunk);
    }
}

TEST_F(ScheduleTest, MovingObstacleWithoutStepsNeverMoves) {
    // The gate is put together by hand here, because its steps have to be cleared before Init
    // runs.
    placements.push_back({&ObstacleKind("BoomGate"), {3, 5}, 0});
    ObstacleController* gate =
        eng::Resources::Instantiate(ObstacleModelPath("City", "BoomGate"))->GetComponent<ObstacleController>();
    ASSERT_TRUE(gate->isMoving);
    gate->movementData.clear();
    const Vec3 rest = gate->movablePart->LocalPosition();
    gate->Init(&placements.back());

    // Ten seconds without a step: the part stays at its rest position and the gate keeps blocking.
    Frames(600);
    EXPECT_EQ(gate->movablePart->LocalPosition(), rest);
    EXPECT_TRUE(Blocks(gate));
}

// The shipped gate opens at once, stays open, then closes once nothing stands in it.
TEST_F(ScheduleTest, MovingObstacleLoopsAndWaitsForACarBeforeClosing) {
    ObstacleController* gate = SpawnObstacle("BoomGate", {3, 5}, 0);
    EXPECT_FALSE(Blocks(gate)) << "the first step lets cars through from its start";
    // Step 0 opens the gate, step 1 holds it open and step 2 closes it; each step's position is
    // where the part ends up.
    const Vec3 open = gate->movementData[0].position;
    ASSERT_TRUE(RunUntil([&] { return gate->movablePart->LocalPosition() == open; }, 1));

    MovableController* car = SpawnCar("Car1x2", {3, 5}, 90);
    // Closing is due once steps 0 and 1 have run their time. The extra second shows that the car
    // is holding the gate open, not that the schedule is late.
    const float closing = gate->movementData[0].duration + gate->movementData[1].duration;
    Frames(static_cast<int>((closing + 1) * 60));
    EXPECT_FALSE(Blocks(gate)) << "a car stands in the gate";
    EXPECT_EQ(gate->movablePart->LocalPosition(), open);

    car->SetPosition(car->Position() + Vec3(0, 0, 3));
    // Blocking returns as the closing starts, at most one check period after the car has gone, and
    // the part reaches its closed position only later.
    ASSERT_TRUE(RunUntil([&] { return Blocks(gate); }, ObstacleController::kCarCheckPeriod + 2 * kFrame));
    ASSERT_TRUE(RunUntil([&] { return gate->movablePart->LocalPosition() == gate->movementData[2].position; }, 1));
    // The collider goes off again when step 0 starts over, which shows that the schedule loops.
    ASSERT_TRUE(RunUntil([&] { return !Blocks(gate); }, 3)) << "and round again";
}

TEST_F(ScheduleTest, EveryEnvironmentSkinHasTheBollardAndAMovingObstacle) {
    int skins = 0;
    for (const StoreProduct* product : StoreCatalogue().products) {
        // The catalogue holds other kinds of product too; the cast gives null for those and they
        // are skipped.
        const auto* skin = dynamic_cast<const EnvironmentSkinProduct*>(product);
        if (!skin) continue;
        ++skins;
        SCOPED_TRACE(skin->productName);
        bool bollard = false, moving = false;
        for (const std::string& path : skin->obstacleModels) {
            eng::GameObject* model = eng::Resources::Instantiate(path);
            ASSERT_NE(model, nullptr) << path;
            const ObstacleController* obstacle = model->GetComponent<ObstacleController>();
            ASSERT_NE(obstacle, nullptr) << path;
            // A bollard needs at least two steps, one to sink and one to rise, while a moving
            // obstacle needs only one.
            if (obstacle->isSpecialBollard) bollard = obstacle->movablePart && obstacle->movementData.size() >= 2;
            if (obstacle->isMoving) moving = obstacle->movablePart && !obstacle->movementData.empty();
        }
        EXPECT_TRUE(bollard);
        EXPECT_TRUE(moving);
    }
    // Without this the test would pass on a catalogue with no environment skins, as the loop would
    // check nothing.
    EXPECT_GT(skins, 0);
}

} // namespace
