// The shipped catalogue: it loads, the levels that the guidance texts talk about have what the
// texts say, and every level can be emptied.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "level/GameConfigurations.h"
#include "level/GridPlacement.h"
#include "level/LevelLoader.h"

namespace {

using Cell = std::pair<int, int>;

std::vector<Cell> Cells(const FieldElement& element, eng::Vec2Int position, int angle) {
    std::vector<Cell> cells;
    for (eng::Vec2Int c : element.GetGridCells(position, *QuarterTurn(angle))) cells.emplace_back(c.x, c.y);
    return cells;
}

// A car can leave when the cells between it and the lot edge, ahead of it or behind it, are free.
bool HasClearLane(const MovableObjectData& car, eng::Vec2Int size, const std::set<Cell>& blocked) {
    const std::vector<Cell> cells = Cells(car.element->fieldElement, car.position, car.angle);
    auto [minX, maxX] = std::minmax_element(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.first < b.first; });
    auto [minY, maxY] = std::minmax_element(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.second < b.second; });
    const bool alongRows = *QuarterTurn(car.angle) % 180 == 0;
    auto clear = [&](int from, int to) {
        for (int a = from; a < to; ++a) {
            if (alongRows) {
                for (int x = minX->first; x <= maxX->first; ++x)
                    if (blocked.count({x, a})) return false;
            } else {
                for (int y = minY->second; y <= maxY->second; ++y)
                    if (blocked.count({a, y})) return false;
            }
        }
        return true;
    };
    return alongRows ? clear(0, minY->second) || clear(maxY->second + 1, size.y)
                     : clear(0, minX->first) || clear(maxX->first + 1, size.x);
}

// Each move takes out the first car in data order that can leave, or the target as soon as it can.
// Returns the moves until the target has left (all cars for none), or none when the cars get stuck.
// The starter generator sets the ambulance budgets by the same rule.
std::optional<int> MovesToFree(const Level& level, std::optional<size_t> target) {
    std::set<Cell> fixed;
    for (const ObstacleData& o : level.obstacles)
        if (o.element->name != "Grandma") // she walks off; the player waits for her
            for (Cell c : Cells(o.element->fieldElement, o.position, o.angle)) fixed.insert(c);
    std::vector<size_t> remaining(level.movableObjects.size());
    for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
    int moves = 0;
    while (!remaining.empty()) {
        std::set<Cell> blocked = fixed;
        for (size_t i : remaining)
            for (Cell c : Cells(level.movableObjects[i].element->fieldElement, level.movableObjects[i].position,
                                level.movableObjects[i].angle))
                blocked.insert(c);
        auto canLeave = [&](size_t i) { return HasClearLane(level.movableObjects[i], level.size, blocked); };
        if (target && canLeave(*target)) return moves + 1;
        auto ready = std::find_if(remaining.begin(), remaining.end(), canLeave);
        if (ready == remaining.end()) return std::nullopt;
        remaining.erase(ready);
        ++moves;
    }
    return moves;
}

class CatalogueTest : public ::testing::Test {
protected:
    eng::World world;
};

TEST_F(CatalogueTest, ShippedLevelsLoadAndCanBeEmptied) {
    const LevelLoadResult result = LevelLoader::Load(CURBSIDE_ASSETS_DIR);
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    const LevelDatabase& database = *result.database;
    EXPECT_EQ(database.LevelsCount(), 100);
    EXPECT_EQ(database.normalLevels.size(), 30u);
    EXPECT_EQ(database.hardLevels.size(), 30u);

    const std::pair<const char*, const std::vector<Level>*> lists[] = {
        {"main", &database.levels}, {"normal", &database.normalLevels}, {"hard", &database.hardLevels}};
    for (const auto& [name, levels] : lists) {
        for (size_t i = 0; i < levels->size(); ++i) {
            SCOPED_TRACE(std::string(name) + " level " + std::to_string(i));
            const Level& level = (*levels)[i];
            const std::optional<int> moves = MovesToFree(level, std::nullopt);
            ASSERT_TRUE(moves) << "some cars can never leave";
            EXPECT_LE(*moves, level.maxMoveNum);
            if (std::string(name) != "main") {
                EXPECT_NE(level.maxMoveNum, kUnlimitedMoves) << "challenges have a limit";
            }
            if (level.hasEscortCar) {
                const auto& cars = level.movableObjects;
                const size_t ambulance = static_cast<size_t>(
                    std::find_if(cars.begin(), cars.end(), [](const MovableObjectData& c) { return c.isAmburlanceCar(); }) -
                    cars.begin());
                EXPECT_LE(*MovesToFree(level, ambulance), level.EscortCarMoveNum);
            }
        }
    }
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
