// The rules in the assembled game scene: the parking view's root holds the lot, its cars and the
// game camera, the decoration view replaces it and back, and the retry screen's give-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/render/Camera.h"
#include "engine/resources/ObjectPool.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/CameraController.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "foundation/framework/EventCenter.h"
#include "foundation/framework/ScenesMgr.h"
#include "game/LevelController.h"
#include "level/LevelDatabase.h"
#include "level/LevelObjectsSpawner.h"
#include "level/LevelPoolHandler.h"
#include "rules/CameraManager.h"
#include "rules/GameManager.h"
#include "screens/FailRetryPanel.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleController.h"
#include "simulation/UITouchHandler.h"
#include "content/StoreCatalogue.h"
#include "store/CarSkinProduct.h"
#include "store/StoreDatabase.h"
#include "tests/rules/TestLevels.h"
#include "tests/support/LotScene.h"

namespace {

// One fixed step for all frames, so a second of game time is 60 frames however fast the test
// machine is.
constexpr float kDt = 1.0f / 60.0f;

// Runs the assembled scene inside the test process and drives it through queued pointer input. The
// cars, obstacles and current skin are reached through static members of the game's classes, so
// each test builds a fresh scene instead of relying on what an earlier one left there.
class RulesSceneTest : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so the tests can use rules
    // without checking it again.
    void SetUp() override {
        ASSERT_TRUE(lot_scene::Build(folder, rules_levels::FiveCarsWithMoves(3)));
        rules = GameManager::GetInstance();
        ASSERT_NE(rules, nullptr);
    }
    // Called before the fixture's members are destroyed, so the player folder goes while the world
    // still exists.
    void TearDown() override { folder.reset(); }

    void Frame() { world.Frame(kDt); }
    // Queues the press and runs a frame at once, so that a press and the release after it land in
    // different frames.
    void Press(eng::Vec2 p) {
        eng::Input::PushPointerDown(p);
        Frame();
    }
    void Release(eng::Vec2 p) {
        eng::Input::PushPointerUp(p);
        Frame();
    }

    // The opening zoom, the first tap on an empty spot and the bounce-in.
    void StartPlaying() {
        // The order matters: the tap comes after the opening zoom, and the cars can be swiped only
        // once the bounce-in is over.
        world.Advance(2, kDt);
        Press({150, 1650});
        Release({150, 1650});
        world.Advance(1.2f, kDt);
        ASSERT_TRUE(GameController::GameStage);
        ASSERT_EQ(LevelObjectsSpawner::movables.size(), 5u);
    }

    // Drives car i out at the top with a finger swipe on the screen.
    void SwipeUp(size_t i) {
        eng::Camera* camera = CameraController::MainCamera;
        eng::Vec3 position = LevelObjectsSpawner::movables[i]->Position();
        eng::Vec2 from(camera->WorldToScreenPoint(position));
        // A second point one unit further along +Z gives the direction on the screen, whatever the
        // camera's angle. Normalising it makes the swipe 120 pixels long at any zoom.
        eng::Vec2 ahead(camera->WorldToScreenPoint(position + eng::Vec3(0, 0, 1)));
        eng::Vec2 to = from + glm::normalize(ahead - from) * 120.0f;
        Press(from);
        // One move per frame, at 30, 60, 90 and 120 pixels from the press, so the drag arrives as
        // a series of steps and not as a jump.
        for (int step = 1; step <= 4; ++step) {
            eng::Input::PushPointerMove(from + (to - from) * (step / 4.0f));
            Frame();
        }
        Release(to);
    }

    // A press and release at the centre of the button at that path, as a finger would.
    void Click(const std::string& path) {
        eng::GameObject* button = world.GetScene().Find(path);
        ASSERT_NE(button, nullptr) << path;
        auto& events = world.GetScene().System<eng::EventSystem>();
        // The button's rectangle is read right after this, so the layout has to be up to date
        // first.
        events.LayoutCanvases();
        eng::Vec2 centre = button->GetComponent<eng::RectTransform>()->ScreenRect().Center();
        // Fails here if something else lies over the button, instead of letting the click go
        // astray and a later check fail for no clear reason.
        ASSERT_EQ(events.PressReceiverAt(centre), button) << path;
        Press(centre);
        Release(centre);
    }

    static bool UnderGameRoot(const eng::GameObject* object, const eng::GameObject* gameRoot) {
        // The walk starts at the parent, so the root does not count as being under itself; it ends
        // with false when there is no parent left.
        for (const eng::Transform* t = object->GetTransform().Parent(); t; t = t->Parent())
            if (t->GetGameObject() == gameRoot) return true;
        return false;
    }

    // Positions in list order and compared exactly, so a car that is slightly off or a changed
    // order makes two results differ.
    static std::vector<eng::Vec3> CarPositions() {
        std::vector<eng::Vec3> positions;
        for (MovableController* car : LevelObjectsSpawner::movables) positions.push_back(car->Position());
        return positions;
    }

    std::optional<TempPlayerFolder> folder;
    eng::World world;
    GameManager* rules = nullptr;
};

TEST_F(RulesSceneTest, TheParkingViewHoldsTheLotTheCarsAndTheGameCameraAndComesBackWhole) {
    StartPlaying();
    eng::GameObject* gameRoot = rules->game;
    ASSERT_NE(gameRoot, nullptr);
    // Everything that has to vanish with the parking view must hang under its root, because that
    // is what lets one switch hide it all. The checks after OpenDecorate rely on this.
    EXPECT_TRUE(UnderGameRoot(LevelController::Environment->GetGameObject(), gameRoot));
    EXPECT_TRUE(UnderGameRoot(CameraController::MainCamera->GetGameObject(), gameRoot));
    for (MovableController* car : LevelObjectsSpawner::movables) EXPECT_TRUE(UnderGameRoot(car->GetGameObject(), gameRoot));
    for (ObstacleController* o : LevelObjectsSpawner::obstacles) EXPECT_TRUE(UnderGameRoot(o->GetGameObject(), gameRoot));
    const std::vector<eng::Vec3> parked = CarPositions();

    rules->OpenDecorate();
    Frame();
    EXPECT_TRUE(rules->decorate->ActiveInHierarchy());
    EXPECT_FALSE(LevelController::Environment->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(CameraController::MainCamera->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(LevelObjectsSpawner::movables[0]->GetGameObject()->ActiveInHierarchy());
    const eng::Camera* roomCamera = CameraManager::GetInstance()->DecorateMainCamera;
    ASSERT_NE(roomCamera, nullptr);
    EXPECT_TRUE(roomCamera->IsActiveAndEnabled());
    EXPECT_TRUE(roomCamera->orthographic);

    rules->OpenGame();
    Frame();
    EXPECT_FALSE(rules->decorate->ActiveInHierarchy());
    EXPECT_TRUE(LevelController::Environment->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(CameraController::MainCamera->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(roomCamera->IsActiveAndEnabled());
    // Switching the view off and on must neither move the cars nor start them afresh.
    EXPECT_EQ(CarPositions(), parked);
    for (MovableController* car : LevelObjectsSpawner::movables) EXPECT_TRUE(car->IsInteractable());

    SwipeUp(0);
    world.Advance(1, kDt);
    EXPECT_EQ(LevelObjectsSpawner::movables.size(), 4u) << "the lot plays on";
}

TEST_F(RulesSceneTest, GivingUpOnTheRetryScreenReplaysTheLevelWithTheObstaclesInPlace) {
    StartPlaying();
    const std::vector<eng::Vec3> start = CarPositions();
    ObstacleController* cone = LevelObjectsSpawner::obstacles.at(0);
    const eng::Vec3 conePlace = cone->Position();
    // One car is driven out first, so the replay has a car to bring back and a spent move to
    // clear.
    SwipeUp(0);
    world.Advance(1, kDt);
    ASSERT_EQ(rules->nowMove, 1);

    // The grandma's catch: input off, then the retry screen.
    UITouchHandler::Enabled = false;
    FailRetryPanel::GetInstance()->ShowMe();
    // Gives the screen a moment to open, since Click insists that the button is what receives the
    // press.
    world.Advance(0.2f, kDt);
    Click("Canvas/FailRetryPanel/frame/btncontinue");
    world.Advance(3, kDt);

    EXPECT_FALSE(FailRetryPanel::GetInstance()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(CarPositions(), start);
    EXPECT_EQ(rules->nowMove, 0);
    EXPECT_EQ(rules->canMoveNum, 3);
    ASSERT_EQ(LevelObjectsSpawner::obstacles.size(), 1u);
    // Compares addresses: an obstacle that was removed and spawned again could stand in the same
    // place and still be another object.
    EXPECT_EQ(LevelObjectsSpawner::obstacles[0], cone) << "the same obstacle, never taken away";
    EXPECT_EQ(cone->Position(), conePlace);
    EXPECT_TRUE(UITouchHandler::Enabled);
}

// Under the address sanitizer this was a heap-use-after-free: the game manager's "Reset" handler
// outlived the scene that held it.
TEST_F(RulesSceneTest, ASceneChangeLeavesNoHandlerOfTheOldSceneOnTheEventBus) {
    StartPlaying();
    EventCenter* events = EventCenter::GetInstance();
    // Without a listener before the change, the zero counts after it would show nothing.
    ASSERT_GE(events->ListenerCount("Reset"), 1u) << "the game manager listens for the replay";
    eng::Resources::RegisterScene("Empty", [] { eng::GameObject::Create("EmptyRoot"); });
    ScenesMgr::GetInstance()->LoadScene("Empty", nullptr);
    Frame();
    // The old scene has to be gone before its handlers are counted.
    ASSERT_EQ(world.GetScene().Find("GameManager"), nullptr);
    EXPECT_EQ(events->ListenerCount("Reset"), 0u);
    EXPECT_EQ(events->ListenerCount("Retry"), 0u);
    // Listeners with an argument are counted by its type, so the int has to be named here.
    EXPECT_EQ(events->ListenerCount<int>("MoveNum"), 0u);
    // With no handler left, these triggers must pass without effect; a leftover one would be
    // called on an object that no longer exists.
    events->EventTrigger("Reset");
    events->EventTrigger("Retry");
    events->EventTrigger("MoveNum", 1);
}

TEST_F(RulesSceneTest, ANewCarSkinRebuildsEveryPoolAndPutsTheLotBackInTheNewModels) {
    StartPlaying();
    const CarSkinProduct* skin = nullptr;
    for (const StoreProduct* product : StoreCatalogue().GetProducts(StoreProductType::CharacterSkin)) {
        // Gives null for products that are not car skins. The loop does not stop at the first
        // match, so the last skin that has models and is not the current one is taken.
        auto* car = dynamic_cast<const CarSkinProduct*>(product);
        if (car && car->id != GameController::CarsSkinId() && !car->movableModels.empty()) skin = car;
    }
    ASSERT_NE(skin, nullptr) << "a second car skin in the catalogue";
    const std::vector<eng::Vec3> parked = CarPositions();
    // Handles instead of plain pointers, because these cars are about to be destroyed and a handle
    // can still be asked whether its object is gone.
    const std::vector<eng::Handle<MovableController>> oldCars(LevelObjectsSpawner::movables.begin(),
                                                              LevelObjectsSpawner::movables.end());
    const eng::Handle<ObstacleController> oldCone(LevelObjectsSpawner::obstacles.at(0));
    const eng::Vec3 conePlace = oldCone->Position();

    GameController::SetCarSkin(skin);
    Frame();
    EXPECT_EQ(GameController::CarsSkinId(), skin->id);
    for (const eng::Handle<MovableController>& car : oldCars)
        EXPECT_TRUE(car.IsGone()) << "the old pools go with their cars";
    EXPECT_TRUE(oldCone.IsGone()) << "the obstacle pools are rebuilt too";
    const LevelDatabase* database = GameController::GetLevelDatabase();
    ASSERT_NE(database, nullptr);
    // One pool for each kind in the database, whether or not this level uses that kind.
    ASSERT_EQ(LevelPoolHandler::movablePools.size(), static_cast<size_t>(database->MovableObjectsCount()));
    ASSERT_EQ(LevelPoolHandler::obstaclePools.size(), static_cast<size_t>(database->ObstaclesCount()));
    for (const auto& [kind, pool] : LevelPoolHandler::movablePools) {
        // The kind's shopIndex picks its model in the skin. The null check has to stop the test,
        // as the next line dereferences the result.
        ASSERT_NE(skin->GetMovableObject(kind->shopIndex), nullptr) << kind->name;
        EXPECT_EQ(pool->TemplatePath(), *skin->GetMovableObject(kind->shopIndex)) << kind->name;
    }

    // Leaves time for the lot to be laid out again before the positions are compared.
    world.Advance(1.5f, kDt);
    EXPECT_EQ(CarPositions(), parked) << "the same cars, in the new models, where they stood";
    ASSERT_EQ(LevelObjectsSpawner::obstacles.size(), 1u);
    EXPECT_EQ(LevelObjectsSpawner::obstacles[0]->Position(), conePlace);
    SwipeUp(0);
    world.Advance(1, kDt);
    EXPECT_EQ(LevelObjectsSpawner::movables.size(), 4u) << "the lot plays on";
}

TEST_F(RulesSceneTest, SavedCarsComeBackWhereTheyStoodInTheirOrder) {
    StartPlaying();
    SwipeUp(0);
    world.Advance(1, kDt);
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 4);
    const std::vector<eng::Vec3> before = CarPositions();
    // The restored cars are matched by the address of their data record, not by the car object,
    // which may be a different one afterwards.
    std::vector<const MovableObjectData*> records;
    for (MovableController* car : LevelObjectsSpawner::movables) records.push_back(car->Data());

    LevelObjectsSpawner::SaveCars();
    // Saving also takes the cars out of the lot, so the list stays empty until they are restored.
    EXPECT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
    EXPECT_EQ(LevelObjectsSpawner::savedMovables.size(), records.size());
    LevelObjectsSpawner::RestoreCarsFromSave();
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 4);
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(LevelObjectsSpawner::movables[i]->Data(), records[i]) << i;
    // No frame has run since the save, so the cars must be put in their exact places at once.
    EXPECT_EQ(CarPositions(), before);
    EXPECT_EQ(LevelObjectsSpawner::savedMovables.size(), records.size()) << "the snapshot stays";

    // Four cars make 0 to 3 the valid indices; one step outside at either end gives null.
    EXPECT_EQ(LevelObjectsSpawner::GetCar(-1), nullptr);
    EXPECT_EQ(LevelObjectsSpawner::GetCar(4), nullptr);
    ASSERT_NE(LevelObjectsSpawner::GetCar(0), nullptr);
    SwipeUp(0);
    world.Advance(1, kDt);
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 3) << "the restored cars play on";
}

} // namespace
