// The boom gate's arm follows its schedule: across the lane while the gate blocks, standing up
// while it is open, and in between on the way.
#include <gtest/gtest.h>

#include "content/obstacles/BoomGateArm.h"
#include "content/obstacles/ObstacleContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "simulation/ObstacleController.h"

namespace {

TEST(BoomGateArm, LiesAcrossWhileClosedAndStandsUpOnceTheScheduleHasOpenedIt) {
    eng::World world;
    eng::Resources::AddContent(&RegisterObstacleContent);
    for (const char* skin : {"City", "Beach"}) {
        SCOPED_TRACE(skin);
        eng::GameObject* gate = eng::Resources::Instantiate(ObstacleModelPath(skin, "BoomGate"));
        ASSERT_NE(gate, nullptr);
        ObstacleController* obstacle = gate->GetComponent<ObstacleController>();
        BoomGateArm* arm = gate->GetComponentInChildren<BoomGateArm>();
        ASSERT_NE(arm, nullptr);
        ASSERT_EQ(arm->driver, obstacle->movablePart);

        struct Step {
            float drop; // how far the schedule has lowered the driver
            float angle;
        };
        for (Step s : {Step{0, 0}, Step{arm->openDrop / 2, BoomGateArm::kOpenAngle / 2},
                       Step{arm->openDrop, BoomGateArm::kOpenAngle}}) {
            obstacle->movablePart->SetLocalPosition({0, -s.drop, 0});
            world.Frame(1.0f / 60);
            EXPECT_NEAR(arm->GetTransform()->LocalEulerAngles().z, s.angle, 1e-3f) << "dropped " << s.drop;
        }
    }
}

} // namespace
