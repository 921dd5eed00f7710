// The impact tilt, its sign rules, the obstacle's hit animation and burst, and the contact stop
// of every car kind in front of an obstacle at every distance.
#include <string>
#include <vector>

#include "SimulationFixture.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "level/GridPlacement.h"
#include "simulation/ImpactTilt.h"
#include "simulation/ObstacleCollisionAnimation.h"
#include "simulation/ObstacleCollisionParticle.h"

using eng::Ease;
using eng::Vec2Int;
using eng::Vec3;

namespace {

using CollisionTest = SimulationTest;

// Frames of an exact binary fraction, so stages of 4 and 8 frames end exactly at their durations.
constexpr float kTiltFrame = 1.0f / 64;

TEST_F(CollisionTest, TiltReachesEachStageTargetThenRestsAgain) {
    SetStages({{Ease::Linear, 0.0625f, 8}, {Ease::QuadOut, 0.125f, -4}, {Ease::SineInOut, 0.0625f, 1}});
    MovableController* car = SpawnCar("Car1x2", {3, 5}, 90);
    // Pushed along its facing: the nose goes up, a negative turn about its X axis.
    car->Collide({1, 0, 0});
    ASSERT_TRUE(car->IsTilting());
    const eng::Transform* part = car->collidablePart;

    Frames(4, kTiltFrame);
    EXPECT_EQ(Signed(part->LocalEulerAngles()), Vec3(-8, 0, 0));
    Frames(8, kTiltFrame);
    EXPECT_EQ(Signed(part->LocalEulerAngles()), Vec3(4, 0, 0));
    Frames(3, kTiltFrame);
    EXPECT_TRUE(car->IsTilting());
    Frames(1, kTiltFrame);
    EXPECT_FALSE(car->IsTilting());
    EXPECT_EQ(part->LocalEulerAngles(), Vec3(0)) << "back to rest exactly, not to the last stage's angle";
}

TEST_F(CollisionTest, WithoutStagesTheTiltEndsAtOnce) {
    MovableController* car = SpawnCar("Car1x2", {3, 5}, 0);
    ObstacleController* cone = SpawnObstacle("Cone", {5, 5}, 0);
    car->Collide({0, 0, 1});
    cone->Collide({1, 0, 0});
    EXPECT_FALSE(car->IsTilting());
    EXPECT_FALSE(cone->IsTilting());
    EXPECT_EQ(car->collidablePart->LocalEulerAngles(), Vec3(0));
}

struct Frame {
    float yaw;
    Vec3 facing, right;
};

// A car leans back from a push along its facing and toward a push on its right side; an
// obstacle does the opposite. Written with f and r, the push along the facing and the right side.
TEST(ImpactTiltVector, CarsLeanWithThePushObstaclesAgainstIt) {
    const Frame frames[] = {
        {0, {0, 0, 1}, {1, 0, 0}},
        {90, {1, 0, 0}, {0, 0, -1}},
        {180, {0, 0, -1}, {-1, 0, 0}},
        {270, {-1, 0, 0}, {0, 0, 1}},
    };
    const Vec3 pushes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Frame& frame : frames) {
        for (const Vec3& push : pushes) {
            SCOPED_TRACE("yaw " + std::to_string(frame.yaw) + " push (" + std::to_string(push.x) + ", " +
                         std::to_string(push.z) + ")");
            const float f = glm::dot(push, frame.facing);
            const float r = glm::dot(push, frame.right);
            EXPECT_EQ(ImpactTilt::CarTiltVector(frame.yaw, push), Vec3(-f, 0, r));
            EXPECT_EQ(ImpactTilt::ObstacleTiltVector(frame.yaw, push), Vec3(f, 0, -r));
        }
    }
}

TEST_F(CollisionTest, AnObstacleLeansAwayFromTheCar) {
    SetStages({{Ease::Linear, 0.0625f, 8}, {Ease::Linear, 1, 8}});
    ObstacleController* cone = SpawnObstacle("Cone", {3, 5}, 0);
    cone->Collide({1, 0, 0}); // toward its right side
    Frames(4, kTiltFrame);
    EXPECT_EQ(Signed(cone->collidablePart->LocalEulerAngles()), Vec3(0, 0, -8));
}

struct HitCase {
    int yaw;
    Vec3 direction;
    const char* trigger;
};

// The trigger names the side the car came from, in the obstacle's own frame; the burst turns to
// the car's heading from its authored angles (which face back along the obstacle).
TEST_F(CollisionTest, ObstacleHitFiresTheTriggerOfTheSideHitAndTurnsTheBurst) {
    const HitCase cases[] = {
        {0, {1, 0, 0}, "Collided 90 Degrees Trigger"},
        {0, {-1, 0, 0}, "Collided 270 Degrees Trigger"},
        {0, {0, 0, 1}, "Collided 180 Degrees Trigger"},
        {0, {0, 0, -1}, "Collided Trigger"},
        {90, {1, 0, 0}, "Collided 180 Degrees Trigger"},
        {270, {0, 0, 1}, "Collided 90 Degrees Trigger"},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw) + " trigger " + c.trigger);
        Fresh();
        ObstacleController* planter = SpawnObstacle("Planter", {3, 5}, c.yaw);
        ASSERT_TRUE(planter->collisionAnimation && planter->collisionParticle);
        planter->Collide(c.direction);
        EXPECT_EQ(planter->collisionAnimation->animator->FiredTriggers(), std::vector<std::string>{c.trigger});
        const eng::ParticleSystem* burst = planter->collisionParticle->particle;
        EXPECT_EQ(burst->playCount, 1);
        const float heading = c.direction.x == 1 ? 90 : c.direction.x == -1 ? 270 : c.direction.z == 1 ? 0 : 180;
        EXPECT_EQ(burst->GetTransform()->EulerAngles(), Vec3(0, eng::Repeat360(heading + 180), 0));
    }
}

// Contacts reach the obstacle through the driver's contact handler, which skips a tilting one.
TEST_F(CollisionTest, ASecondHitWhileTiltingReplaysNothing) {
    SetStages({{Ease::Linear, 1, 10}});
    ObstacleController* planter = SpawnObstacle("Planter", {3, 5}, 0);
    MovableController* first = SpawnCar("Car1x2", {0, 8}, 0);
    MovableController* second = SpawnCar("Car1x2", {7, 8}, 0);
    eng::Collision hit;
    hit.gameObject = planter->GetGameObject();
    hit.collider = planter->blockingCollider;
    first->TryMove(kSwipeUp);
    first->OnCollisionEnter(hit);
    second->TryMove(kSwipeUp);
    second->OnCollisionEnter(hit);
    EXPECT_TRUE(planter->IsTilting());
    EXPECT_EQ(planter->collisionAnimation->animator->FiredTriggers().size(), 1u);
    EXPECT_EQ(planter->collisionParticle->particle->playCount, 1);
    EXPECT_TRUE(second->isCollisionMovement) << "the second driver still stops";
}

// Grid steps of the four facings: angle 0 faces row −1, 90 column +1, and so on.
Vec2Int Ahead(int angle) {
    switch (angle) {
    case 0: return {0, -1};
    case 90: return {1, 0};
    case 180: return {0, 1};
    default: return {-1, 0};
    }
}

Vec2Int Step(Vec2Int from, Vec2Int step, int times) { return {from.x + step.x * times, from.y + step.y * times}; }

// From rest at the configured acceleration and top speed, in a real world at 60 frames a
// second: however far the run-up, the car never passes into the obstacle and stops in the cell
// just before it.
TEST_F(CollisionTest, EveryCarKindStopsInTheCellBeforeAnObstacleAtAnyDistance) {
    constexpr int kLot = 18;
    const Vec2Int middle{kLot / 2, kLot / 2};
    for (const MovableObject& kind : Catalogue().movableObjects) {
        for (int angle : {0, 90, 180, 270}) {
            const Vec2Int ahead = Ahead(angle);
            const Vec2Int obstacle = Step(middle, ahead, 6);
            for (int k = 0; k <= 10; ++k) {
                SCOPED_TRACE(kind.name + " at angle " + std::to_string(angle) + ", obstacle " + std::to_string(k) +
                             " cells ahead");
                Fresh({kLot, kLot});
                SpawnObstacle("Cone", obstacle, 0);
                MovableController* car = SpawnCar(kind.name, Step(obstacle, ahead, -(k + 1)), angle);
                car->TryMove(angle == 0 ? kSwipeUp : angle == 90 ? kSwipeRight : angle == 180 ? kSwipeDown : kSwipeLeft);
                ASSERT_FALSE(car->isMovingBackwards);
                ASSERT_TRUE(RunUntil([&] { return !car->isMoving && !car->isCollisionMovement; }, 5));
                EXPECT_EQ(car->Position(), PlaceOnGrid(Step(obstacle, ahead, -1), angle, kind.Size(), kLot).position);
            }
        }
    }
}

} // namespace
