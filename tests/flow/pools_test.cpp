/*
 * Checks object pools from the bare mechanism up to the skins that supply their models. The first
 * cases build small pools from a counting prefab, so that reuse can be told from growth. A further
 * case looks up the pools that the flow fixture filled from its small catalogue, and the last
 * loads the real catalogue from the assets and matches its kinds with the selected skins.
 */
#include <gtest/gtest.h>

#include <string>

#include "FlowFixture.h"
#include "content/StoreCatalogue.h"
#include "store/StoreDatabase.h"
#include "engine/core/Log.h"
#include "engine/resources/ObjectPool.h"
#include "level/LevelLoader.h"
#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/SelectedSkins.h"

namespace {

// Matches a fragment of the message, and lines of other severities do not count.
bool LoggedError(const std::string& part) {
    for (const eng::LogLine& line : eng::Log::Lines())
        if (line.level == eng::LogLevel::Error && line.message.find(part) != std::string::npos) return true;
    return false;
}

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter goes up once per instance built, which shows whether a take reused an object
        // or made a new one.
        eng::Resources::RegisterPrefab("Test/Box", [this] {
            ++built;
            return eng::GameObject::Create("Box");
        });
    }
    eng::World world;
    int built = 0;
};

TEST_F(ObjectPoolTest, TakesIdleInstancesAndGrowsOnlyWhenAllAreInUse) {
    eng::ObjectPool* pool = eng::ObjectPools::Create("Boxes", "Test/Box", 5);
    EXPECT_EQ(built, 5);
    EXPECT_EQ(pool->ActiveCount(), 0) << "the initial instances wait inactive";

    std::vector<eng::GameObject*> taken;
    for (int i = 0; i < 6; ++i) taken.push_back(pool->Take());
    EXPECT_EQ(built, 6) << "the sixth take builds one more";
    for (eng::GameObject* box : taken) EXPECT_TRUE(box->ActiveSelf());

    // The other five are still active, so this is the one idle instance and the next take has to
    // return it.
    taken[2]->SetActive(false); // deactivating is returning
    EXPECT_EQ(pool->Take(), taken[2]);
    EXPECT_EQ(built, 6);

    pool->ReturnAll();
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->Count(), 6);
}

TEST_F(ObjectPoolTest, DestroyingByNameDestroysTheInstances) {
    // A handle is kept instead of a plain pointer because it can still be asked about the object
    // after its destruction.
    eng::Handle<eng::GameObject> box = eng::ObjectPools::Create("Boxes", "Test/Box", 2)->Take();
    eng::ObjectPools::Destroy("Boxes");
    // A frame is run so that the destruction has taken effect before the handle is checked.
    world.Frame(0.01f);
    EXPECT_TRUE(box.IsGone());
    EXPECT_EQ(eng::ObjectPools::Find("Boxes"), nullptr);
}

TEST_F(ObjectPoolTest, APoolWithoutTemplateHandsOutNothing) {
    eng::ObjectPool* pool = eng::ObjectPools::Create("Nothing", "Test/Missing", 5);
    EXPECT_FALSE(pool->HasTemplate());
    EXPECT_EQ(pool->Take(), nullptr);
    EXPECT_TRUE(LoggedError("Test/Missing"));
}

TEST_F(FlowTest, OnePoolPerKindFilledFromTheSelectedSkins) {
    eng::ObjectPool* cars = LevelPoolHandler::GetMovablePool(&database.movableObjects[0]);
    eng::ObjectPool* cones = LevelPoolHandler::GetObstaclePool(&database.obstacles[0]);
    ASSERT_TRUE(cars && cones);
    // A car pool is named after its kind, an obstacle pool after the index of its kind in the
    // catalogue.
    EXPECT_EQ(cars->Name(), "Car1x2");
    EXPECT_EQ(cars->TemplatePath(), "Cars/Classic/Car1x2");
    EXPECT_EQ(cones->Name(), "Obstacle_0");
    EXPECT_EQ(cones->TemplatePath(), "Obstacles/City/Cone");
    EXPECT_EQ(cars->Count(), LevelPoolHandler::kInitialPoolSize);

    // This kind is not in the catalogue the pools were made from, so the lookup gives null and
    // logs its name.
    MovableObject stranger{"Stranger", 0, {}};
    EXPECT_EQ(LevelPoolHandler::GetMovablePool(&stranger), nullptr);
    EXPECT_TRUE(LoggedError("Stranger"));
}

TEST(SkinCatalogueTest, EveryKindOfTheCatalogueHasItsModelInTheFirstSkins) {
    eng::World world;
    LevelLoadResult loaded = LevelLoader::Load(CURBSIDE_ASSETS_DIR);
    // The message reads the first load error only if there is one, as the list may be empty.
    ASSERT_TRUE(loaded.database) << (loaded.errors.empty() ? "" : loaded.errors[0]);

    SelectedSkins skins = GetSelectedSkins();
    ASSERT_TRUE(skins.carSkin && skins.environmentSkin);
    EXPECT_EQ(skins.carSkin->id, 0);
    EXPECT_EQ(skins.carSkin->productName, "Classic");
    EXPECT_EQ(skins.environmentSkin->id, 20);
    EXPECT_EQ(skins.environmentSkin->skinModel, "Environments/City");

    for (const MovableObject& kind : loaded.database->movableObjects) {
        // The model is checked before it is dereferenced, so a missing one stops the test with the
        // name of its kind.
        ASSERT_TRUE(kind.Model()) << kind.name;
        EXPECT_EQ(*kind.Model(), "Cars/Classic/" + kind.name);
    }
    for (const Obstacle& kind : loaded.database->obstacles) {
        ASSERT_TRUE(kind.Model()) << kind.name;
        EXPECT_EQ(*kind.Model(), "Obstacles/City/" + kind.name);
    }
    // Indices just outside the range, -1 and the number of kinds, must give null.
    EXPECT_EQ(skins.carSkin->GetMovableObject(-1), nullptr);
    EXPECT_EQ(skins.environmentSkin->GetObstacleObject(static_cast<int>(loaded.database->obstacles.size())), nullptr);
}

} // namespace
