// The exit drive: the path of both turns, a leaving car's deafness to contacts and orders,
// waiting for another leaving car, and resuming from a snapshot; and Disable.
#include <cmath>
#include <map>
#include <string>

#include "SimulationFixture.h"

using eng::Ease;
using eng::Vec3;
using Stage = MovableController::FinishSnap::FinishStage;

namespace {

class FinishTest : public SimulationTest {
protected:
    // Each stage's snapshot as the car recorded it when the stage began, and the game time then.
    struct Recorded {
        MovableController::FinishSnap snap;
        float time = 0;
    };

    // Runs until the car has left the scene, noting every stage it begins and calling watch
    // every frame.
    std::map<Stage, Recorded> DriveOut(MovableController* car, const std::function<void()>& watch = {}) {
        std::map<Stage, Recorded> stages;
        const bool gone = RunUntil([&] {
            if (watch) watch();
            if (car->IsFinishing() && !stages.contains(car->finishSnap.stage))
                stages[car->finishSnap.stage] = {car->finishSnap, eng::Time::time};
            return !car->GetGameObject()->ActiveSelf();
        });
        EXPECT_TRUE(gone) << "the car never left";
        return stages;
    }

    static void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    // The last leg ends within this of the road's end point.
    static constexpr float kArrived = 1e-3f;

    Vec3 TopEnd() const { return environment->topRoadEndPoint->Position(); }
    Vec3 BottomEnd() const { return environment->bottomRoadEndPoint->Position(); }
};

TEST_F(FinishTest, DrivingForwardItStopsOnTheEdgeAndTurnsRightOntoTheRoad) {
    MovableController* car = SpawnCar("Car1x2", {3, 2}, 0); // centre x = 3.5
    car->TryMove(kSwipeUp);
    const Vec3 centre(6, 0, H());
    float worstRadius = 0;
    auto stages = DriveOut(car, [&] {
        if (car->IsFinishing() && car->finishSnap.stage == Stage::ROTATING)
            worstRadius = std::max(worstRadius, std::fabs(glm::length(car->Position() - centre) - 2.5f));
    });

    ASSERT_TRUE(stages.contains(Stage::ROTATING) && stages.contains(Stage::FINISHING));
    EXPECT_EQ(stages[Stage::ROTATING].snap.position, Vec3(3.5f, 0, H())) << "the edge point";
    EXPECT_EQ(stages[Stage::ROTATING].snap.euler, Vec3(0, 0, 0));
    ExpectNear(stages[Stage::FINISHING].snap.position, {6, 0, H() + 2.5f});
    EXPECT_EQ(stages[Stage::FINISHING].snap.euler, Vec3(0, 90, 0)) << "heading +X exactly";
    EXPECT_LT(worstRadius, 1e-4f) << "the turn keeps 2.5 units from (6, 0, H)";
    EXPECT_EQ(stages[Stage::FINISHING].snap.finishPosition, TopEnd());
    ExpectNear(car->Position(), TopEnd(), kArrived);
    EXPECT_FALSE(car->IsFinishing());
    EXPECT_FALSE(car->isMoving);
}

TEST(ReverseTurn, HalvesAtTwentyUnitsASecond) {
    const MovableController::ReverseTurn turn = MovableController::ReverseTurn::For(20);
    EXPECT_FLOAT_EQ(turn.halfDuration, 0.05f);
    EXPECT_FLOAT_EQ(turn.arcLength, 0.5f);
    EXPECT_FLOAT_EQ(turn.radius, 2 / eng::kPi);
}

// Reversing down out of the lot: 1.5 beyond the edge, back up an eighth circle, forward another,
// and on along the near road heading −X.
TEST_F(FinishTest, ReversingItOvershootsTheEdgeAndEndsHeadingMinusX) {
    MovableController* car = SpawnCar("Car1x2", {3, 2}, 0);
    car->TryMove(kSwipeDown);
    ASSERT_TRUE(car->isMovingBackwards);
    float speedAtTurn = 0;
    auto stages = DriveOut(car, [&] {
        if (car->IsFinishing() && car->finishSnap.stage == Stage::MOVING_IN_PARKING) speedAtTurn = car->speed;
    });

    ASSERT_TRUE(stages.contains(Stage::ROTATING) && stages.contains(Stage::FINISHING));
    ASSERT_EQ(speedAtTurn, 20) << "the run-up reaches top speed, so the turn has its radius 2/pi";
    const Vec3 edge(3.5f, 0, -1.5f);
    EXPECT_EQ(stages[Stage::ROTATING].snap.position, edge);
    // Two eighth circles of radius R: back and right, then forward and left.
    const float R = 2 / eng::kPi;
    const float d = R * (std::sqrt(2.0f) - 1);
    ExpectNear(stages[Stage::FINISHING].snap.position, edge + Vec3(-d, 0, -d));
    EXPECT_EQ(stages[Stage::FINISHING].snap.euler, Vec3(0, 270, 0));
    const float turnTime = stages[Stage::FINISHING].time - stages[Stage::ROTATING].time;
    EXPECT_GE(turnTime, 0.1f - 1e-4f);
    EXPECT_LE(turnTime, 0.1f + 3 * kFrame);
    ExpectNear(car->Position(), BottomEnd(), kArrived);
}

// Cones in the way of the turn and of the last leg: the leaving car drives through without a
// hit, and an order during the turn changes nothing.
TEST_F(FinishTest, ALeavingCarIgnoresContactsAndRefusesOrders) {
    SetStages({{Ease::Linear, 1, 10}});
    MovableController* car = SpawnCar("Car1x2", {3, 2}, 0);
    ObstacleController* inTurn = SpawnObstacle("Cone", {5, -3}, 0);    // centre (5.5, 0, H + 2.5)
    ObstacleController* onTheRoad = SpawnObstacle("Cone", {10, -3}, 0); // centre (10.5, 0, H + 2.5)
    car->TryMove(kSwipeUp);
    bool ordered = false;
    auto stages = DriveOut(car, [&] {
        if (!ordered && car->IsFinishing() && car->finishSnap.stage == Stage::ROTATING) {
            ordered = true;
            const float speed = car->speed;
            car->TryMove(kSwipeDown);
            EXPECT_EQ(car->movementDirection, Vec3(0, 0, 1));
            EXPECT_FALSE(car->isMovingBackwards);
            EXPECT_EQ(car->speed, speed);
        }
        EXPECT_FALSE(inTurn->IsTilting());
        EXPECT_FALSE(onTheRoad->IsTilting());
        EXPECT_FALSE(car->isCollisionMovement);
    });
    EXPECT_TRUE(ordered);
    ExpectNear(stages[Stage::FINISHING].snap.position, {6, 0, H() + 2.5f});
    ExpectNear(car->Position(), TopEnd(), kArrived);
}

// The left car reaches the far road first; the right one, about to turn into the road in front
// of it, waits at the edge until the left car has passed by more than its length.
TEST_F(FinishTest, ALeavingCarWaitsForAnotherOnTheSameRoad) {
    MovableController* behind = SpawnCar("Car1x2", {1, 2}, 0);
    MovableController* ahead = SpawnCar("Car1x2", {5, 2}, 0);
    behind->TryMove(kSwipeUp);
    Frames(3);
    ahead->TryMove(kSwipeUp);

    bool waited = false, behindWaited = false, checkedRelease = false;
    Vec3 waitingSpot(0);
    ASSERT_TRUE(RunUntil(
        [&] {
            behindWaited = behindWaited || behind->IsWaitingForOtherCarToPass();
            if (ahead->IsWaitingForOtherCarToPass()) {
                if (!waited) waitingSpot = ahead->Position();
                waited = true;
                EXPECT_EQ(ahead->Position(), waitingSpot) << "it waits where it entered the road";
            }
            if (waited && !checkedRelease && ahead->finishSnap.stage != Stage::WAITING) {
                checkedRelease = true;
                const float dAhead = glm::length(ahead->Position() - TopEnd());
                const float dBehind = glm::length(behind->Position() - TopEnd());
                EXPECT_TRUE(!behind->GetGameObject()->ActiveSelf() || dAhead > dBehind + 2)
                    << "released only once the other car is more than its length further along";
            }
            return !behind->GetGameObject()->ActiveSelf() && !ahead->GetGameObject()->ActiveSelf();
        },
        10));
    EXPECT_TRUE(waited);
    EXPECT_TRUE(checkedRelease);
    EXPECT_FALSE(behindWaited);
    EXPECT_FALSE(ahead->IsWaitingForOtherCarToPass());
    ExpectNear(ahead->Position(), TopEnd(), kArrived);
}

// A snapshot taken during the turn puts a fresh car back where the turn began; it turns again
// from there and leaves by the same road.
TEST_F(FinishTest, ASnapshotResumesTheExitDriveAtItsStage) {
    MovableController* car = SpawnCar("Car1x2", {3, 2}, 0);
    car->TryMove(kSwipeUp);
    ASSERT_TRUE(RunUntil([&] { return car->IsFinishing() && car->finishSnap.stage == Stage::ROTATING; }));
    Frames(3);
    const MovableController::State state = car->CreateState();
    EXPECT_TRUE(state.isFinishing);
    EXPECT_TRUE(state.isMoving);
    EXPECT_EQ(state.finishSnap.stage, Stage::ROTATING);
    EXPECT_NE(state.position, state.finishSnap.position) << "taken mid-turn";
    car->Disable();

    MovableController* restored =
        eng::Resources::Instantiate(CarModelPath("Classic", "Car1x2"))->GetComponent<MovableController>();
    restored->Init(state, car->Data());
    EXPECT_EQ(restored->Position(), Vec3(3.5f, 0, H()));
    EXPECT_EQ(restored->Euler(), Vec3(0));
    EXPECT_TRUE(restored->IsFinishing());
    EXPECT_EQ(restored->Road(), nullptr);
    EXPECT_EQ(restored->offset, state.offset);
    EXPECT_EQ(restored->lastPos, restored->Position());

    auto stages = DriveOut(restored);
    EXPECT_FALSE(stages.contains(Stage::MOVING_IN_PARKING));
    ExpectNear(stages[Stage::FINISHING].snap.position, {6, 0, H() + 2.5f});
    EXPECT_EQ(stages[Stage::FINISHING].snap.euler, Vec3(0, 90, 0));
    ExpectNear(restored->Position(), TopEnd(), kArrived);
}

TEST_F(FinishTest, ASnapshotOfAParkedCarPutsItBackAsItWas) {
    MovableController* car = SpawnCar("Car1x3", {6, 4}, 270);
    const MovableController::State state = car->CreateState();
    MovableController* restored =
        eng::Resources::Instantiate(CarModelPath("Classic", "Car1x3"))->GetComponent<MovableController>();
    restored->Init(state, car->Data());
    EXPECT_EQ(restored->Position(), car->Position());
    EXPECT_EQ(restored->Euler(), Vec3(0, 270, 0));
    EXPECT_EQ(restored->offset, car->offset);
    EXPECT_FALSE(restored->isMoving);
    EXPECT_FALSE(restored->IsFinishing());
}

// Taken off mid-bump and mid-tilt: every flag clears, nothing of the run goes on, and the car
// placed again stands still and level.
TEST_F(FinishTest, DisableClearsTheFlagsAndStopsTheSequences) {
    SetStages({{Ease::Linear, 1, 10}});
    MovableController* car = SpawnCar("Car1x2", {3, 8}, 0);
    SpawnObstacle("Cone", {3, 2}, 0);
    car->TryMove(kSwipeUp);
    ASSERT_TRUE(RunUntil([&] { return car->isCollisionMovement; }));
    car->Collide({1, 0, 0});
    Frames(5);
    ASSERT_TRUE(car->IsTilting());

    car->Disable();
    EXPECT_FALSE(car->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(car->isMoving);
    EXPECT_FALSE(car->IsFinishing());
    EXPECT_FALSE(car->isCollisionMovement);
    EXPECT_FALSE(car->IsTilting());
    EXPECT_EQ(car->collidablePart->LocalEulerAngles(), Vec3(0));

    car->GetGameObject()->SetActive(true);
    car->Init(car->Data());
    const Vec3 placed = car->Position();
    Frames(60);
    EXPECT_EQ(car->Position(), placed);
    EXPECT_EQ(car->collidablePart->LocalEulerAngles(), Vec3(0));
    EXPECT_FALSE(car->isMoving);
}

TEST_F(FinishTest, ObstacleInitAndDisableClearTheTilt) {
    SetStages({{Ease::Linear, 1, 10}});
    ObstacleController* cone = SpawnObstacle("Cone", {3, 2}, 0);
    const Vec3 placed = cone->Position();
    cone->Collide({0, 0, 1});
    Frames(5);
    ASSERT_TRUE(cone->IsTilting());
    cone->SetPosition({0, 0, 0});
    cone->ReInit();
    EXPECT_FALSE(cone->IsTilting());
    EXPECT_EQ(cone->Position(), placed);

    cone->Collide({0, 0, 1});
    Frames(5);
    cone->Disable();
    EXPECT_FALSE(cone->IsTilting());
    EXPECT_EQ(cone->collidablePart->LocalEulerAngles(), Vec3(0));
    Frames(30);
    EXPECT_EQ(cone->collidablePart->LocalEulerAngles(), Vec3(0)) << "the tilt does not go on";
}

} // namespace
