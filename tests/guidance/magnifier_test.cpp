// The magnifier booster on the real game scene: which car it shows and which way, what it costs,
// and that the next swipe takes the hint away.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "content/GameScene.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "foundation/save/UserDataManager.h"
#include "game/CameraController.h"
#include "game/LevelController.h"
#include "guidance/TutorialController.h"
#include "guidance/TutorialDatabase.h"
#include "level/LevelObjectsSpawner.h"
#include "rules/GameManager.h"
#include "simulation/MovableController.h"
#include "simulation/UITouchHandler.h"
#include "tests/rules/TestLevels.h"
#include "tests/support/LotScene.h"

namespace {

using rules_levels::Car;

constexpr float kDt = 1.0f / 60.0f;
// The hint's target is taken one unit above the car's position. The expected point has to be
// lifted the same way before projection, or the comparison would be off on screen.
const eng::Vec3 kLift{0, 1, 0};

// Both members are optional, so a case can throw away the scene and its player folder and build
// new ones for each round.
class MagnifierTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The world goes first, while the player folder it works with still exists.
        world.reset();
        folder.reset();
    }

    // Builds the scene on the lot, plays past the first tap and the bounce-in, with two magnifiers.
    void Play(const nlohmann::json& level) {
        // The caller must have put a world in place already, as it is dereferenced next. A failed
        // ASSERT in a helper leaves only the helper; the calling case runs on.
        ASSERT_TRUE(lot_scene::Build(folder, level));
        lot_scene::TapToStart(*world, kDt);
        world->Advance(1.2f, kDt);
        ASSERT_TRUE(UITouchHandler::Enabled);
        // Two, so that a spent magnifier leaves 1 and an unspent one 2, and neither result can be
        // confused with an empty stock.
        UserDataManager::GetInstance()->userData.magnifierNum = 2;
        UserDataManager::GetInstance()->SaveData();
    }

    // Projects a point to the screen, drops the depth and converts it to canvas units, the space
    // in which Pointer reports the hand.
    static eng::Vec2 CanvasPointOf(const eng::Vec3& world) {
        return TutorialController::ScreenToCanvasPosition(
            eng::Vec2(CameraController::MainCamera->WorldToScreenPoint(world + kLift)));
    }
    static eng::Vec2 Pointer() { return TutorialController::PointerImage()->Rect()->AnchoredPosition(); }

    std::optional<TempPlayerFolder> folder;
    std::optional<eng::World> world; // a fresh one per case
};

// A 3 x 6 lot; cars face up the screen (+Z) and cover two rows from their anchor down.
TEST_F(MagnifierTest, TheFirstCarFreeAnyWayIsShownItsFrontTriedBeforeItsBack) {
    struct Case {
        const char* name;
        nlohmann::json cars, obstacles;
        // An index into the spawner's movables, which follow the order of the cars in the level.
        int shown; // -1: none
        bool forward;
    };
    // A car anchored at row 2 covers rows 2 and 3. Cars face up the screen, so a cone in row 1
    // blocks the front and one in row 4 the back. In the second case only row 1 is taken: car 0
    // can still go backwards, and it wins although car 1 is free both ways.
    const Case cases[] = {
        {"the first is boxed in; its neighbour in the next column is free both ways",
         {Car("Car1x2", 0, 2, 0), Car("Car1x2", 1, 2, 0)}, {Car("Cone", 0, 1, 0), Car("Cone", 0, 4, 0)}, 1, true},
        {"the first is blocked in front only: its back wins over the next car's front",
         {Car("Car1x2", 0, 2, 0), Car("Car1x2", 1, 2, 0)}, nlohmann::json::array({Car("Cone", 0, 1, 0)}), 0, false},
        {"every car is boxed in",
         {Car("Car1x2", 0, 2, 0), Car("Car1x2", 2, 2, 0)},
         {Car("Cone", 0, 1, 0), Car("Cone", 0, 4, 0), Car("Cone", 2, 1, 0), Car("Cone", 2, 4, 0)}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before Play, which needs a world to build in.
        world.emplace();
        Play({{"size", {3, 6}}, {"movableObjects", c.cars}, {"obstacles", c.obstacles}});
        GameManager* rules = GameManager::GetInstance();
        rules->CheckCarMove();
        // The hand is still travelling before this time has passed, and its position would match
        // neither end.
        world->Advance(1.6f, kDt); // faded in, then moved to its end
        const UserData& saved = UserDataManager::GetInstance()->userData;
        if (c.shown < 0) {
            EXPECT_FALSE(rules->isUseMagnifier);
            EXPECT_EQ(saved.magnifierNum, 2) << "nothing to show costs nothing";
        } else {
            EXPECT_TRUE(rules->isUseMagnifier);
            EXPECT_EQ(saved.magnifierNum, 1);
            const MovableController* car = LevelObjectsSpawner::movables[static_cast<size_t>(c.shown)];
            // The hand ends where the car would end in the chosen direction, so this check covers
            // the car and the direction at once.
            const eng::Vec2 end = CanvasPointOf(c.forward ? car->ForwardPosition() : car->BackPosition());
            EXPECT_NEAR(Pointer().x, end.x, 0.5f);
            EXPECT_NEAR(Pointer().y, end.y, 0.5f);
            EXPECT_TRUE(TutorialController::TutorialCanvas()->Enabled());
        }
        // Same order as in TearDown, done here so the next round builds on a new folder with its
        // own stock of magnifiers.
        world.reset();
        folder.reset();
    }
}

TEST_F(MagnifierTest, TheNextSwipeTakesTheHintAway) {
    world.emplace();
    // The car in column 0 is boxed in by its two cones and the one in column 2 is free, so the
    // hint and the swipe below both concern index 1.
    Play({{"size", {3, 6}},
          {"movableObjects", {Car("Car1x2", 0, 2, 0), Car("Car1x2", 2, 2, 0)}},
          {"obstacles", {Car("Cone", 0, 1, 0), Car("Cone", 0, 4, 0)}}});
    GameManager* rules = GameManager::GetInstance();
    rules->CheckCarMove();
    world->Advance(0.6f, kDt);
    ASSERT_TRUE(rules->isUseMagnifier);
    const MovableController* free = LevelObjectsSpawner::movables[1];
    // Not lifted, unlike the hint's target: the finger goes down on the car's own position.
    const eng::Vec2 from(CameraController::MainCamera->WorldToScreenPoint(free->Position()));
    eng::Input::PushPointerDown(from);
    world->Frame(kDt);
    // Four steps of 30 add up to a swipe of 120 up the screen, which is forward for this car. A
    // frame after each event lets the game see a gradual drag instead of one jump.
    for (int i = 1; i <= 4; ++i) {
        eng::Input::PushPointerMove(from + eng::Vec2(0, 30.0f * static_cast<float>(i)));
        world->Frame(kDt);
    }
    eng::Input::PushPointerUp(from + eng::Vec2(0, 120));
    world->Frame(kDt);
    EXPECT_FALSE(rules->isUseMagnifier);
    world->Advance(0.6f, kDt);
    EXPECT_FLOAT_EQ(TutorialController::PointerImage()->GetAlpha(), 0) << "the hand has faded out";
}

} // namespace

TEST_F(MagnifierTest, NothingIsShownOrSpentWhileATutorialShowsItsOwnMove) {
    world.emplace();
    // The lone car has no obstacles, so the magnifier would have a move to show. Only the running
    // tutorial can hold it back.
    Play({{"size", {3, 6}}, {"movableObjects", {Car("Car1x2", 0, 2, 0)}}});
    TutorialInfo tutorial;
    tutorial.level = LevelController::CurrentLevel;
    tutorial.steps = {{0, TutorialInfo::SwipeDirection::Top}};
    TutorialDatabase database{{tutorial}};
    // Lends out the address of a local object, while the fixture's world outlives this function.
    // That is why the pointer is cleared again at the end.
    TutorialController::instance->database = &database;
    // The scene was started without this tutorial, so it is set up again for the current level now
    // that the database is in place.
    TutorialController::Init(LevelController::CurrentLevel);
    ASSERT_TRUE(TutorialController::Active);
    GameManager::GetInstance()->CheckCarMove();
    world->Advance(0.6f, kDt);
    EXPECT_FALSE(GameManager::GetInstance()->isUseMagnifier);
    EXPECT_EQ(UserDataManager::GetInstance()->userData.magnifierNum, 2);
    TutorialController::instance->database = nullptr; // the test's database goes before the scene
}
