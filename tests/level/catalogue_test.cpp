// The shipped catalogue: it loads, and the levels that the guidance texts talk about have what
// the texts say. That every level can be won within its budgets is proven by the solver's own
// tests (tests/tools), which also check the files against the generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "level/GameConfigurations.h"
#include "level/LevelLoader.h"

namespace {

class CatalogueTest : public ::testing::Test {
protected:
    eng::World world;
};

TEST_F(CatalogueTest, ShippedLevelsLoad) {
    const LevelLoadResult result = LevelLoader::Load(CURBSIDE_ASSETS_DIR);
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    const LevelDatabase& database = *result.database;
    EXPECT_EQ(database.LevelsCount(), 100);
    EXPECT_EQ(database.normalLevels.size(), 30u);
    EXPECT_EQ(database.hardLevels.size(), 30u);
    for (const std::vector<Level>* challenges : {&database.normalLevels, &database.hardLevels})
        for (const Level& level : *challenges) EXPECT_NE(level.maxMoveNum, kUnlimitedMoves) << "challenges have a limit";
}

// The tips of these levels quote them: the grandma on 11, the VIP car on 15, an ambulance with 12
// moves on 20, 30 moves on 25 and 40 moves on the first challenge.
TEST_F(CatalogueTest, LevelsTheTipsTalkAbout) {
    const LevelLoadResult result = LevelLoader::Load(CURBSIDE_ASSETS_DIR);
    ASSERT_TRUE(result.database);
    const LevelDatabase& database = *result.database;
    const Level& grandma = *database.GetLevel(11);
    EXPECT_TRUE(std::any_of(grandma.obstacles.begin(), grandma.obstacles.end(),
                            [](const ObstacleData& o) { return o.element->name == "Grandma"; }));
    EXPECT_TRUE(database.GetLevel(15)->hasVIPCar);
    EXPECT_TRUE(database.GetLevel(20)->hasEscortCar);
    EXPECT_EQ(database.GetLevel(20)->EscortCarMoveNum, 12);
    EXPECT_EQ(database.GetLevel(25)->maxMoveNum, 30);
    EXPECT_EQ(database.GetNormalLevel(0)->maxMoveNum, 40);
}

TEST_F(CatalogueTest, ShippedGameConfigurationLoads) {
    const GameConfigurationsLoadResult result = GameConfigurationsLoader::Load(CURBSIDE_ASSETS_DIR);
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    EXPECT_FALSE(result.configurations->CollisionData().empty());
}

} // namespace
