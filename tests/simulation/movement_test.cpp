// The move order, the first physics step, the grid snap and the bump after a contact.
#include <algorithm>
#include <cmath>
#include <string>

#include "SimulationFixture.h"
#include "level/GridPlacement.h"

using eng::Vec2;
using eng::Vec3;

namespace {

using MovementTest = SimulationTest;

struct MoveCase {
    int angle;
    Vec2 delta;
    Vec3 direction;
    bool backwards;
};

// The axis is the car's own; the swipe only picks the way along it.
TEST_F(MovementTest, TryMoveTakesTheAxisFromThePlacementAngle) {
    const MoveCase cases[] = {
        {90, kSwipeUp, {1, 0, 0}, false},        // no horizontal component: +X
        {180, kSwipeUp, {0, 0, 1}, true},        // up the screen is +Z, against its facing
        {180, kSwipeDown, {0, 0, -1}, false},
        {0, {40, -100}, {0, 0, 1}, false},       // the component across the car is ignored
        {0, {0, 0}, {0, 0, 1}, false},           // no swipe at all keeps +axis
        {270, kSwipeLeft, {-1, 0, 0}, false},
        {-90, kSwipeRight, {1, 0, 0}, true},
        {-180, kSwipeUp, {0, 0, 1}, true},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle) + " delta (" + std::to_string(c.delta.x) + ", " +
                     std::to_string(c.delta.y) + ")");
        Fresh();
        MovableController* car = SpawnCar("Car1x2", {4, 5}, c.angle);
        car->TryMove(c.delta);
        EXPECT_EQ(car->movementDirection, c.direction);
        EXPECT_EQ(car->isMovingBackwards, c.backwards);
        EXPECT_TRUE(car->isMoving);
        EXPECT_EQ(car->speed, 0);
    }
}

TEST_F(MovementTest, FirstStepGainsOneStepOfAccelerationCappedAtTopSpeed) {
    struct Case {
        float acceleration, maxSpeed, speed;
    };
    for (const Case& c : {Case{40, 20, 0.8f}, Case{2000, 20, 20}}) {
        SCOPED_TRACE("acceleration " + std::to_string(c.acceleration));
        Fresh();
        MovableController* car = SpawnCar("Car1x2", {3, 6}, 0);
        car->acceleration = c.acceleration;
        car->maxSpeed = c.maxSpeed;
        const Vec3 start = car->Position();
        car->TryMove(kSwipeUp);
        Frames(1, eng::Time::fixedDeltaTime); // exactly one fixed step
        EXPECT_FLOAT_EQ(car->speed, c.speed);
        EXPECT_NEAR(car->Position().z - start.z, c.speed * eng::Time::fixedDeltaTime, 1e-5);
        EXPECT_EQ(car->Position().x, start.x);
    }
}

TEST_F(MovementTest, ASwipeOnADrivingCarRestartsItFromRest) {
    MovableController* car = SpawnCar("Car1x2", {3, 6}, 0);
    car->TryMove(kSwipeUp);
    Frames(10);
    ASSERT_GT(car->speed, 0);
    car->TryMove(kSwipeDown);
    EXPECT_EQ(car->speed, 0);
    EXPECT_EQ(car->movementDirection, Vec3(0, 0, -1));
}

struct SnapCase {
    const char* what;
    Vec3 position, offset, direction, snapped;
};

TEST(SnapToGrid, PullsBackAThirdOfACellAndRoundsHalvesToEven) {
    const SnapCase cases[] = {
        {"driving +Z, reached 7.40", {3.5f, 0, 7.40f}, {0.5f, 0, -1}, {0, 0, 1}, {3.5f, 0, 7}},
        {"driving -X, reached 4.3", {4.3f, 0, 5.5f}, {-1, 0, -0.5f}, {-1, 0, 0}, {5, 0, 5.5f}},
        {"a half across the drive goes down to even", {7, 0, 3}, {0.5f, 0, -1}, {0, 0, 1}, {6.5f, 0, 3}},
        {"a half across the drive goes up to even", {8, 0, 3}, {0.5f, 0, -1}, {0, 0, 1}, {8.5f, 0, 3}},
        {"height comes from the offset", {3.5f, 0.2f, 7}, {0.5f, 0, -1}, {0, 0, 1}, {3.5f, 0, 7}},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MovableController::SnapToGrid(c.position, c.offset, c.direction), c.snapped);
    }
}

// Driving into a cone: the car lands in the last cell before it, pushes on 0.3 units and comes
// back in about 0.15 s, ignoring swipes meanwhile, and stops one physics step after the contact.
TEST_F(MovementTest, AContactSnapsBumpsAndStops) {
    MovableController* car = SpawnCar("Car1x2", {3, 8}, 0);
    ObstacleController* cone = SpawnObstacle("Cone", {3, 2}, 0);
    car->TryMove(kSwipeUp);
    ASSERT_TRUE(RunUntil([&] { return car->isCollisionMovement; }));
    const float contactTime = eng::Time::time;

    const Vec3 rest = PlaceOnGrid({3, 3}, 0, {1, 2}, 10).position;
    EXPECT_EQ(car->Position(), rest);
    EXPECT_EQ(car->lastPos, rest);
    EXPECT_TRUE(car->isMoving) << "still moving until the next physics step";
    EXPECT_FALSE(cone->IsTilting()) << "no tilt stages: the tilt ends at once";

    car->TryMove(kSwipeDown);
    EXPECT_EQ(car->movementDirection, Vec3(0, 0, 1)) << "swipes during the bump change nothing";

    float peak = 0;
    while (car->isCollisionMovement && eng::Time::time - contactTime < 1) {
        world->Frame(kFrame);
        peak = std::max(peak, car->Position().z - rest.z);
    }
    const float duration = eng::Time::time - contactTime;
    EXPECT_GE(peak, 0.3f - 1e-5f);
    EXPECT_LE(peak, 0.3f + 0.3f * kFrame / 0.075f + 1e-5f) << "at most one frame past the bump";
    EXPECT_GE(duration, 0.15f - 1e-4f);
    EXPECT_LE(duration, 0.15f + 2 * kFrame + 1e-4f);
    EXPECT_EQ(car->Position(), rest);
    EXPECT_FALSE(car->isMoving);
    Frames(30);
    EXPECT_EQ(car->Position(), rest) << "parked again";
}

// Neither of two drivers tilts the other; each snaps and bumps on its own.
TEST_F(MovementTest, TwoDriversMeetingNeitherTilts) {
    SetStages({{eng::Ease::Linear, 1, 10}});
    MovableController* up = SpawnCar("Car1x2", {3, 8}, 0);
    MovableController* down = SpawnCar("Car1x2", {3, 1}, 180);
    up->TryMove(kSwipeUp);
    down->TryMove(kSwipeDown);
    ASSERT_TRUE(RunUntil([&] { return up->isCollisionMovement && down->isCollisionMovement; }));
    EXPECT_FALSE(up->IsTilting());
    EXPECT_FALSE(down->IsTilting());
    ASSERT_TRUE(RunUntil([&] { return !up->isCollisionMovement && !down->isCollisionMovement; }));
    EXPECT_LE(down->Position().z - up->Position().z, 2 + 1e-4f) << "two cars of length 2 in neighbouring cells";
}

// Two cars drive one after the other up one lane toward a cone, and the leader is swiped again,
// which restarts it from rest: the follower catches it up and hits it from behind, at any timing.
// Both stop, each on cells of its own, the follower behind. The leader snapped back a cell, and
// the follower, which had already gained on it, came to stand inside it.
TEST_F(MovementTest, ACarCatchingUpWithOneAheadStopsBehindIt) {
    constexpr int kLot = 12;
    for (int before = 0; before <= 8; before += 2)
        for (int again = 0; again <= 16; ++again) {
            SCOPED_TRACE("follower swiped " + std::to_string(before) + " frames after the leader, leader again " +
                         std::to_string(again) + " frames later");
            Fresh({3, kLot});
            SpawnObstacle("Cone", {1, 0}, 0);
            MovableController* leader = SpawnCar("Car1x3", {1, 6}, 0); // z 3 to 6
            MovableController* follower = SpawnCar("Car1x2", {1, 9}, 0); // z 1 to 3, right behind
            leader->TryMove(kSwipeUp);
            Frames(before);
            follower->TryMove(kSwipeUp);
            Frames(again);
            leader->TryMove(kSwipeUp);
            ASSERT_TRUE(RunUntil([&] {
                return !leader->isMoving && !leader->isCollisionMovement && !follower->isMoving &&
                       !follower->isCollisionMovement;
            }));
            const float leaderBack = leader->Position().z - 1.5f, followerFront = follower->Position().z + 1;
            EXPECT_FLOAT_EQ(leaderBack, std::round(leaderBack)) << "the leader stands on whole cells";
            EXPECT_FLOAT_EQ(followerFront, std::round(followerFront)) << "the follower stands on whole cells";
            EXPECT_LE(followerFront, leaderBack + 1e-4f) << "the follower stands behind the leader";
        }
}

} // namespace
