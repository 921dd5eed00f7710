// The cars' bounce-in in the assembled game scene, and their contacts afterwards. The grow-in
// overshoots the cars' size, so for a moment a car of three cells or more standing against the
// border reaches into the road's trigger, and two such cars nose to tail reach into each other.
// Settled, they are apart again: driving in afterwards is a new touch. Every kind, on each of the
// four edges, driving out forward or in reverse, enters the road of its edge and leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "game/CameraController.h"
#include "level/LevelObjectsSpawner.h"
#include "simulation/MovableController.h"
#include "simulation/UITouchHandler.h"
#include "tests/rules/TestLevels.h"
#include "tests/support/LotScene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kW = 6, kH = 7;

struct Kind {
    const char* name;
    int width, length;
};
const Kind kKinds[] = {{"Car1x2", 1, 2}, {"Car1x3", 1, 3}, {"Truck2x3", 2, 3},
                       {"VIPCar", 1, 2}, {"Ambulance", 1, 3}, {"Bus1x4", 1, 4}};

struct Edge {
    const char* name;
    const char* road; // the road piece whose trigger lies beyond this edge
    eng::Vec3 outward;
    int outwardYaw; // the yaw of a car that faces out of the lot here
};
const Edge kEdges[] = {{"Top", "TopRoad", {0, 0, 1}, 0},
                       {"Right", "RightRoad", {1, 0, 0}, 90},
                       {"Bottom", "BottomRoad", {0, 0, -1}, 180},
                       {"Left", "LeftRoad", {-1, 0, 0}, 270}};

struct Case {
    Kind kind;
    Edge edge;
    bool reverse; // parked facing into the lot, it backs out
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.kind.name << " at the " << c.edge.name << " edge" << (c.reverse ? ", reversing" : ", forward");
}

// Against its edge, in the corner cells: a car driving out forward at the low end of the edge (column
// or row 0), a reversing one at the high end, so every corner of the lot is tried for every kind.
// The anchor is the car's front-left cell.
nlohmann::json Placement(const Case& c) {
    const int yaw = (c.edge.outwardYaw + (c.reverse ? 180 : 0)) % 360;
    const bool alongZ = yaw % 180 == 0;
    const int across = c.kind.width, length = c.kind.length;
    const int cols = alongZ ? across : length, rows = alongZ ? length : across;
    int col = 0, row = 0; // the footprint's top-left cell
    const std::string edge = c.edge.name;
    if (edge == "Top" || edge == "Bottom") {
        col = c.reverse ? kW - cols : 0;
        row = edge == "Top" ? 0 : kH - rows;
    } else {
        row = c.reverse ? kH - rows : 0;
        col = edge == "Left" ? 0 : kW - cols;
    }
    const int lastCol = col + cols - 1, lastRow = row + rows - 1;
    switch (yaw) {
    case 0: return rules_levels::Car(c.kind.name, col, row, yaw);
    case 90: return rules_levels::Car(c.kind.name, lastCol, row, yaw);
    case 180: return rules_levels::Car(c.kind.name, lastCol, lastRow, yaw);
    default: return rules_levels::Car(c.kind.name, col, lastRow, yaw);
    }
}

nlohmann::json OneCarLevel(const Case& c) {
    const std::string kind = c.kind.name;
    return {{"size", {kW, kH}},
            {"hasVIPCar", kind == "VIPCar"},
            {"hasEscortCar", kind == "Ambulance"},
            {"EscortCarMoveNum", 3},
            {"movableObjects", {Placement(c)}}};
}

// The real game scene on a copy of the assets whose first level is the test's own.
class LotSceneTest : public ::testing::Test {
protected:
    void TearDown() override {
        folder.reset();
    }

    // Builds the scene on the level, runs the opening zoom, taps an empty spot and lets the cars
    // bounce in until input comes back.
    void Play(const nlohmann::json& level) {
        ASSERT_TRUE(lot_scene::Build(folder, level));
        lot_scene::TapToStart(world, kDt);
        cars = LevelObjectsSpawner::movables;
        world.Advance(1.2f, kDt);
        ASSERT_TRUE(UITouchHandler::Enabled);
        for (const MovableController* car : cars)
            ASSERT_EQ(car->GetTransform()->LocalScale(), eng::Vec3(1)) << "the bounce-in has settled";
    }

    void Frame() { world.Frame(kDt); }

    // A finger swipe from the car's middle, on the screen, toward the world direction.
    void Swipe(const MovableController* car, eng::Vec3 direction) {
        eng::Camera* camera = CameraController::MainCamera;
        const eng::Vec2 from(camera->WorldToScreenPoint(car->Position()));
        const eng::Vec2 ahead(camera->WorldToScreenPoint(car->Position() + direction));
        const eng::Vec2 to = from + glm::normalize(ahead - from) * 120.0f;
        eng::Input::PushPointerDown(from);
        Frame();
        for (int step = 1; step <= 4; ++step) {
            eng::Input::PushPointerMove(from + (to - from) * (step / 4.0f));
            Frame();
        }
        eng::Input::PushPointerUp(to);
        Frame();
    }

    std::optional<TempPlayerFolder> folder;
    eng::World world;
    std::vector<MovableController*> cars; // as spawned, in the level's order
};

class EdgeExitTest : public LotSceneTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EdgeExitTest, TheCarEntersTheRoadOfItsEdgeAndLeaves) {
    const Case& c = GetParam();
    Play(OneCarLevel(c));
    ASSERT_EQ(cars.size(), 1u);
    MovableController* car = cars[0];

    Swipe(car, c.edge.outward);
    ASSERT_TRUE(car->IsMoving()) << "the swipe started the car";
    const float end = eng::Time::time + 4;
    while (car->GetGameObject()->ActiveSelf() && eng::Time::time < end) Frame();

    ASSERT_NE(car->Road(), nullptr) << "the car never entered a road";
    EXPECT_EQ(car->Road()->GetGameObject()->name, c.edge.road);
    EXPECT_TRUE(LevelObjectsSpawner::movables.empty()) << "taken off the level's list";
    EXPECT_FALSE(car->GetGameObject()->ActiveSelf()) << "gone at the end of the road";
}

// Two long cars nose to tail overlap for a moment while they bounce in; driving into the other one
// afterwards is still a hit.
TEST_F(LotSceneTest, ACarThatTouchedItsNeighbourWhileGrowingInStillHitsIt) {
    Play({{"size", {kW, kH}},
          {"movableObjects", {rules_levels::Car("Car1x3", 2, 0, 0), rules_levels::Car("Car1x3", 2, 3, 0)}}});
    ASSERT_EQ(cars.size(), 2u);
    MovableController* behind = cars[1];
    const eng::Vec3 parked = behind->Position();

    Swipe(behind, {0, 0, 1});
    ASSERT_TRUE(behind->IsMoving());
    bool tilted = false;
    for (int i = 0; i < 60; ++i) {
        Frame();
        tilted = tilted || cars[0]->IsTilting();
    }

    EXPECT_TRUE(tilted) << "the car ahead was hit";
    EXPECT_FALSE(behind->IsMoving());
    EXPECT_EQ(behind->Position(), parked) << "back in its own cells";
    EXPECT_EQ(LevelObjectsSpawner::movables.size(), 2u);
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Kind& kind : kKinds)
        for (const Edge& edge : kEdges)
            for (bool reverse : {false, true}) cases.push_back({kind, edge, reverse});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryKindOnEveryEdge, EdgeExitTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             const Case& c = info.param;
                             return std::string(c.kind.name) + "_" + c.edge.name + (c.reverse ? "_Reversing" : "_Forward");
                         });

} // namespace
