// The shipped catalogue against the solver: every level can be won within its budgets, the
// files (with the tutorials and challenge progress made beside them) are what the generator
// makes from the shipped seed, and the curve has the shape the
// game needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "level/LevelLoader.h"
#include "tools/levelgen/CatalogueWriter.h"
#include "tools/solver/Solver.h"

namespace {

// A level with the solver's answer to it. The level is not owned: it points into the suite's
// database, which has to outlive it.
struct Solved {
    const Level* level;
    SolveResult result;

    // Counts the moves that leave their car on the lot: five steps of which three take a car out
    // give 2.
    int Slides() const {
        return static_cast<int>(std::count_if(result.steps.begin(), result.steps.end(),
                                              [](const SolverStep& step) { return !step.leaves; }));
    }
    // Averages the leavers recorded at the steps of the solution: 3, 2 and 1 over three steps give
    // 2. The floor of 1 keeps an empty solution from dividing by zero.
    double MeanLeavers() const {
        double sum = 0;
        for (const SolverStep& step : result.steps) sum += step.leavers;
        return sum / std::max(1, result.Length());
    }
};

// Loaded and solved once for the whole suite.
class ShippedCatalogueTest : public ::testing::Test {
protected:
    // A failed ASSERT here only returns from this function. database_ then stays null, which SetUp
    // turns into a failure of the case.
    static void SetUpTestSuite() {
        eng::World world;
        LevelLoadResult loaded = LevelLoader::Load(CURBSIDE_ASSETS_DIR);
        ASSERT_TRUE(loaded.database) << loaded.errors.front();
        // The database gets its lasting place on the heap before anything is solved, because the
        // entries made below keep the addresses of its levels.
        database_ = new LevelDatabase(std::move(*loaded.database));
        auto solve = [](const std::vector<Level>& levels, std::vector<Solved>& out) {
            // The loop variable must be a reference: the address of a copy would dangle after its
            // turn.
            for (const Level& level : levels) out.push_back({&level, SolveLevel(level)});
        };
        solve(database_->levels, main_);
        solve(database_->normalLevels, normal_);
        solve(database_->hardLevels, hard_);
    }
    static void TearDownTestSuite() {
        // The lists go first since they point into the database. Deleting a null database_, after
        // a failed load, does nothing.
        main_.clear();
        normal_.clear();
        hard_.clear();
        delete database_;
    }

    // A fatal failure in SetUp makes gtest skip the test body, so the bodies can use the lists
    // without checking the load again.
    void SetUp() override { ASSERT_NE(database_, nullptr); }

    eng::World world;
    static inline LevelDatabase* database_ = nullptr;
    static inline std::vector<Solved> main_, normal_, hard_;
};

TEST_F(ShippedCatalogueTest, EveryLevelCanBeWonWithinItsBudgets) {
    ASSERT_EQ(main_.size(), 100u);
    ASSERT_EQ(normal_.size(), 30u);
    ASSERT_EQ(hard_.size(), 30u);
    for (const auto* list : {&main_, &normal_, &hard_}) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Solved& solved = (*list)[i];
            SCOPED_TRACE((list == &main_ ? "main " : list == &normal_ ? "normal " : "hard ") + std::to_string(i));
            // Fatal, because the length and the steps read below mean something only for a solved
            // level.
            ASSERT_EQ(solved.result.status, SolveStatus::Solved) << StatusName(solved.result.status);
            const Level& level = *solved.level;
            EXPECT_LE(solved.result.Length(), level.maxMoveNum);
            const std::vector<MovableObjectData>& cars = level.movableObjects;
            for (size_t c = 0; c < cars.size(); ++c) {
                // The ambulance has to be out by its own budget, with the limit included: for an
                // EscortCarMoveNum of 5, leaving on move 5 passes and on move 6 fails.
                if (level.hasEscortCar && cars[c].isAmburlanceCar()) {
                    const int leaves = solved.result.MoveOfLeaving(static_cast<int>(c));
                    EXPECT_GE(leaves, 1);
                    EXPECT_LE(leaves, level.EscortCarMoveNum);
                }
                if (level.hasVIPCar && cars[c].isVIPCar()) {
                    // The VIP car must make the last move of the solution.
                    EXPECT_EQ(solved.result.steps.back().car, static_cast<int>(c));
                }
            }
        }
    }
}

TEST_F(ShippedCatalogueTest, RegeneratingFromTheShippedSeedGivesTheShippedFiles) {
    const CatalogueGenerator generator(CatalogueGenerator::kShippedSeed);
    const GeneratedCatalogue catalogue = generator.GenerateAll();
    ASSERT_TRUE(catalogue.errors.empty()) << catalogue.errors.front();
    const CatalogueFiles files = CatalogueText(catalogue, generator.Kinds());
    // An empty optional does not equal any string, so a file that cannot be read fails just as a
    // changed one does. The check is not fatal, so one run names all the files that differ.
    for (const auto& [path, text] : FileList(files))
        EXPECT_TRUE(eng::ReadWholeFile(std::filesystem::path(CURBSIDE_ASSETS_DIR) / path) == *text)
            << path << " is not what levelgen makes of the seed";
    // And the solver agrees with what the generator recorded.
    for (size_t i = 0; i < main_.size(); ++i) EXPECT_EQ(catalogue.main[i].solution.Length(), main_[i].result.Length());
}

TEST_F(ShippedCatalogueTest, MainLevelsGrowFromATeachingLevelToFullLots) {
    const Level& first = *main_.front().level;
    EXPECT_LE(first.movableObjects.size(), 4u);
    EXPECT_LE(first.size.x * first.size.y, 20);
    EXPECT_TRUE(first.obstacles.empty());
    EXPECT_EQ(main_.front().Slides(), 0);
    for (size_t i = 95; i < 100; ++i) {
        EXPECT_EQ(main_[i].level->size, (eng::Vec2Int{15, 15}));
        EXPECT_GE(main_[i].level->movableObjects.size(), 40u);
    }
    // Ten levels at a time, the lots fill with more and more cars.
    double previous = 0;
    // Block 3 sums the cars of levels 30 to 39. A single level may have fewer cars than the one
    // before, but the sum must rise strictly from block to block.
    for (size_t block = 0; block < 10; ++block) {
        double cars = 0;
        for (size_t i = 10 * block; i < 10 * block + 10; ++i)
            cars += static_cast<double>(main_[i].level->movableObjects.size());
        EXPECT_GT(cars, previous) << "levels " << 10 * block << " on";
        previous = cars;
    }
    // Along the way: partial slides, the special bollard and the boom gate.
    auto has = [](const Level& level, const char* kind) {
        return std::any_of(level.obstacles.begin(), level.obstacles.end(),
                           [&](const ObstacleData& o) { return o.element->name == kind; });
    };
    int slides = 0, bollards = 0, gates = 0;
    for (const Solved& solved : main_) {
        // Adds a bool, so a level counts once however many slides it needs; the same goes for
        // bollards and gates below.
        slides += solved.Slides() > 0;
        bollards += has(*solved.level, "SpecialBollard");
        gates += has(*solved.level, "BoomGate");
    }
    EXPECT_GE(slides, 20);
    EXPECT_GE(bollards, 10);
    EXPECT_GE(gates, 5);
}

TEST_F(ShippedCatalogueTest, HardChallengesAreHarderThanNormalOnes) {
    double normalLeavers = 0, hardLeavers = 0;
    for (size_t i = 0; i < 30; ++i) {
        SCOPED_TRACE("challenge " + std::to_string(i));
        const Solved& normal = normal_[i];
        const Solved& hard = hard_[i];
        EXPECT_GT(hard.level->movableObjects.size(), normal.level->movableObjects.size());
        EXPECT_GE(hard.Slides(), normal.Slides());
        // Compares the spare moves: a budget of 20 for a solution of 15 leaves 5, and the hard
        // level must leave fewer than the normal one with the same index.
        EXPECT_LT(hard.level->maxMoveNum - hard.result.Length(), normal.level->maxMoveNum - normal.result.Length());
        EXPECT_GT(hard.result.difficulty, normal.result.difficulty);
        normalLeavers += normal.MeanLeavers();
        hardLeavers += hard.MeanLeavers();
    }
    // Both sums cover 30 levels, so comparing them is comparing the averages. A single pair may go
    // the other way.
    EXPECT_LT(hardLeavers, normalLeavers) << "fewer cars free to leave at each step";
}

} // namespace
