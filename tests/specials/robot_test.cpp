// The walking grandma: she sets off after a pause, turns round at whatever she bumps into and
// at the road, stops the attempt when a driving car hits her, and is put back by the retry
// screen and by a replay of the level.
#include <algorithm>
#include <string>

#include "SpecialsFixture.h"
#include "engine/render/Animator.h"
#include "simulation/RobotController.h"
#include "simulation/UITouchHandler.h"

using eng::Vec3;

namespace {

class RobotTest : public SpecialsTest {
protected:
    // Row 5 (z 4 to 5) at the left edge, facing +X along the row.
    RobotController* PlaceGrandma() {
        grandma = SpawnObstacle("Grandma", {0, 5}, 90);
        robot = grandma->GetGameObject()->GetComponent<RobotController>();
        return robot;
    }
    float X() const { return grandma->Position().x; }
    float Yaw() const { return grandma->EulerAngles().y; }
    bool Walking() const { return grandma->GetGameObject()->GetComponent<eng::Animator>()->GetBool("Walking"); }
    void WaitForStart() { ASSERT_TRUE(RunUntil([&] { return robot->CanMove(); }, RobotController::kStartDelay + 0.1f)); }

    ObstacleController* grandma = nullptr;
    RobotController* robot = nullptr;
};

TEST_F(RobotTest, SetsOffAfterTwoSecondsAlongHerFacing) {
    PlaceGrandma();
    ASSERT_NE(robot, nullptr);
    const Vec3 start = grandma->Position();
    Frames(115);
    EXPECT_FALSE(robot->CanMove());
    EXPECT_EQ(grandma->Position(), start);

    WaitForStart();
    EXPECT_NEAR(eng::Time::time, RobotController::kStartDelay, 2 * kFrame);
    Frames(60);
    EXPECT_NEAR(X() - start.x, robot->moveSpeed, 0.05f) << "a second of walking";
    EXPECT_EQ(grandma->Position().z, start.z);
    EXPECT_TRUE(Walking());
}

// She walks +X along row 5 toward what stands there, or toward the road beyond the lot's edge at
// x = 8, and comes back the other way; she never leaves the lot.
TEST_F(RobotTest, TurnsRoundAtWhatSheBumpsIntoAndAtTheRoad) {
    enum class Ahead { Cone, ParkedCar, Road };
    struct Case {
        const char* name;
        Ahead ahead;
        float turnX; // her centre when her box (0.8 wide) first touches
    };
    const Case cases[] = {
        {"cone", Ahead::Cone, 5.1f - 0.4f},
        {"parked car", Ahead::ParkedCar, 5.05f - 0.4f},
        {"road", Ahead::Road, 8 - 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.ahead == Ahead::Cone) SpawnObstacle("Cone", {5, 5}, 0);
        if (c.ahead == Ahead::ParkedCar) SpawnCar("Car1x2", {5, 4}, 0);
        PlaceGrandma();
        WaitForStart();

        ASSERT_TRUE(RunUntil([&] { return !robot->IsForward(); }, 10));
        EXPECT_NEAR(X(), c.turnX, 0.05f);
        EXPECT_EQ(robot->movedirection, Vec3(-1, 0, 0));
        float furthest = X(), nearest = X();
        RunUntil([&] {
            furthest = std::max(furthest, X());
            nearest = std::min(nearest, X());
            return false;
        }, 12);
        EXPECT_LT(furthest, c.turnX + 0.1f) << "she turned back at once";
        EXPECT_NEAR(nearest, 0.4f, 0.05f) << "and turned again at the road on the left";
        EXPECT_FLOAT_EQ(grandma->Position().z, 4.5f);
    }
}

// A car parked below her row in column 3 (z 1 to 3) is swiped up as she passes in front of it.
class GrandmaHitTest : public RobotTest {
protected:
    void HitByCar() {
        PlaceGrandma();
        car = SpawnCar("Car1x2", {3, 7}, 0);
        before = car->Position();
        WaitForStart();
        ASSERT_TRUE(RunUntil([&] { return X() >= 3.2f; }, 5));
        UITouchHandler::Enabled = true;
        car->TryMove(kSwipeUp);
        ASSERT_TRUE(RunUntil([&] { return robot->LastHitCar() != nullptr; }, 1));
        hitAt = eng::Time::time;
    }

    MovableController* car = nullptr;
    Vec3 before{0};
    float hitAt = 0;
};

TEST_F(GrandmaHitTest, DrivingCarThatHitsHerOpensTheRetryScreenAfterHerAttack) {
    HitByCar();
    EXPECT_EQ(robot->LastHitCar(), car);
    EXPECT_FALSE(robot->CanMove());
    EXPECT_FALSE(UITouchHandler::Enabled);
    EXPECT_EQ(car->lastPos, before) << "the hit does not move where the car last stood";

    FailRetryPanel* retry = FailRetryPanel::GetInstance();
    ASSERT_TRUE(RunUntil([&] { return Shown(retry); }, 3));
    EXPECT_GE(eng::Time::time - hitAt, 1.7f - kFrame);
    EXPECT_LE(eng::Time::time - hitAt, 1.7f + 3 * kFrame);
    EXPECT_GT(car->Position().y, 45) << "flung out of sight";
    EXPECT_FALSE(Walking());
    const auto& fired = grandma->GetGameObject()->GetComponent<eng::Animator>()->FiredTriggers();
    EXPECT_NE(std::find(fired.begin(), fired.end(), "Attack"), fired.end());
}

TEST_F(GrandmaHitTest, RetryPutsTheCarBackAndSheWalksAgainFromHerStart) {
    HitByCar();
    FailRetryPanel* retry = FailRetryPanel::GetInstance();
    ASSERT_TRUE(RunUntil([&] { return Shown(retry); }, 3));

    retry->btnRetry->onClick.Invoke();
    EXPECT_EQ(car->Position(), before) << "back where it stood before the swipe";
    EXPECT_EQ(grandma->Position(), robot->ResetPosition());
    EXPECT_EQ(Yaw(), 90);
    EXPECT_TRUE(UITouchHandler::Enabled);
    EXPECT_TRUE(Walking());
    EXPECT_EQ(robot->LastHitCar(), nullptr);

    const float retried = eng::Time::time;
    Frames(55);
    EXPECT_FALSE(robot->CanMove());
    ASSERT_TRUE(RunUntil([&] { return robot->CanMove(); }, 0.2f));
    EXPECT_NEAR(eng::Time::time - retried, RobotController::kRetryDelay, 2 * kFrame);
    const float x = X();
    Frames(30);
    EXPECT_GT(X(), x) << "in her first direction";
}

TEST_F(RobotTest, ReplayBringsHerHomeFacingHerFirstWayAndWalkingAgain) {
    PlaceGrandma();
    const Vec3 home = grandma->Position();
    WaitForStart();
    // On her way back from the road, facing the other way.
    ASSERT_TRUE(RunUntil([&] { return !robot->IsForward(); }, 10));
    Frames(60);

    EventCenter::GetInstance()->EventTrigger("Reset");
    const float reset = eng::Time::time;
    EXPECT_FALSE(robot->CanMove()) << "she stands while she is brought back";
    Frames(8);
    EXPECT_LT(glm::length(grandma->Position() - home), 1e-5f) << "glides home in 0.1 s";
    Frames(8);
    EXPECT_NEAR(Yaw(), 90, 1e-3f);

    ASSERT_TRUE(RunUntil([&] { return robot->CanMove(); }, 2));
    EXPECT_NEAR(eng::Time::time - reset, 1.7f, 3 * kFrame);
    EXPECT_TRUE(robot->IsForward());
    EXPECT_EQ(robot->movedirection, Vec3(1, 0, 0));
    EXPECT_EQ(rules->nowMove, 0) << "the rules restart their counters on the same event";
}

} // namespace
