// The solver on small levels whose shortest solutions are known by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TinyLevels.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tools/solver/Solver.h"

namespace {

constexpr CarDirection F = CarDirection::Forward;
constexpr CarDirection B = CarDirection::Backward;

using Moves = std::vector<std::pair<int, CarDirection>>;
constexpr int kNone = kUnlimitedMoves;
constexpr SolveStatus kSolved = SolveStatus::Solved;
constexpr SolveStatus kNoWay = SolveStatus::Unsolvable;

struct Case {
    const char* name;
    std::vector<std::string> picture;
    int maxMoves;    // the level's move limit
    int escortMoves; // the ambulance's budget, for pictures with one
    SolveStatus status;
    int length;     // of the shortest solution
    Moves solution; // when it is the only shortest one
};

const Case kCases[] = {
    {"BlockerLeavesFirst", {"#bB", ".A.", ".a.", ".#."}, kNone, 0, kSolved, 2, {{1, F}, {0, F}}},
    {"MoveLimitBelowShortest", {"#bB", ".A.", ".a.", ".#."}, 1, 0, kNoWay, 0, {}},
    {"MoveLimitAtShortest", {"#bB", ".A.", ".a.", ".#."}, 2, 0, kSolved, 2, {{1, F}, {0, F}}},
    // A pinwheel: every nose is against the next car and every tail against a cone; only a can
    // back off, one cell, which frees d, then c, b and a follow.
    {"PartialSlideBreaksAPinwheel",
     {"....#..", "....b..", "#.aAB..", "...DCc#", "...d...", "...#..."},
     kNone,
     0,
     kSolved,
     5,
     {{0, B}, {3, F}, {2, F}, {1, F}, {0, F}}},
    // x can never leave, but sliding it two cells clears the VIP car's lane.
    {"PartialSlideFreesTheVIPCar", {"#xX..#", ".V....", ".v....", ".#...."}, kNone, 0, kSolved, 2, {{1, F}, {0, F}}},
    {"VIPCarAloneWins", {"V...", "v...", "#bB#"}, kNone, 0, kSolved, 1, {{1, F}}},
    {"CarBetweenConesNeverLeaves", {"....", "....", "#bB#"}, kNone, 0, kNoWay, 0, {}},
    // The ambulance z needs a and b out first; c is free from the start but has to wait.
    {"AmbulanceJustInTime", {"#aA.", "#bB.", ".Z.C", ".z.c", ".z..", ".#.."}, kNone, 3, kSolved, 4, {}},
    {"AmbulanceBudgetTooSmall", {"#aA.", "#bB.", ".Z.C", ".z.c", ".z..", ".#.."}, kNone, 2, kNoWay, 0, {}},
    // The bollard is down only for the 3rd, 7th ... move: b and c go first, a through it third.
    {"BollardLetsThroughOnTheThirdMove", {"o.B", "A.b", "a.c", "#.C"}, kNone, 0, kSolved, 3, {}},
    // With one car to go first, the second move would meet the bollard while it may be sinking.
    {"BollardWithNothingToWaitOn", {"o.B", "A.b", "a..", "#.."}, kNone, 0, kNoWay, 0, {}},
    {"GrandmaWalksAway", {"g.Aa#"}, kNone, 0, kSolved, 1, {{0, F}}},
    {"BoomGateBlocks", {"==Aa#"}, kNone, 0, kNoWay, 0, {}},
};

class SolverTest : public ::testing::TestWithParam<Case> {
protected:
    eng::World world;
    CatalogueKinds kinds;
};

TEST_P(SolverTest, ShortestSolution) {
    const Case& c = GetParam();
    Level level = LevelFromPicture(c.picture, kinds);
    level.maxMoveNum = c.maxMoves;
    level.EscortCarMoveNum = c.escortMoves;
    const SolveResult result = SolveLevel(level);
    ASSERT_EQ(result.status, c.status) << StatusName(result.status);
    if (c.status != SolveStatus::Solved) return;
    EXPECT_EQ(result.Length(), c.length);
    if (!c.solution.empty()) {
        Moves moves;
        for (const SolverStep& step : result.steps) moves.emplace_back(step.car, step.direction);
        EXPECT_EQ(moves, c.solution);
    }
}

INSTANTIATE_TEST_SUITE_P(Tiny, SolverTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

class SolverDetailTest : public ::testing::Test {
protected:
    eng::World world;
    CatalogueKinds kinds;
};

TEST_F(SolverDetailTest, StepsReportTheirMoves) {
    const SolveResult pinwheel =
        SolveLevel(LevelFromPicture({"....#..", "....b..", "#.aAB..", "...DCc#", "...d...", "...#..."}, kinds));
    ASSERT_EQ(pinwheel.status, SolveStatus::Solved);
    const SolverStep& slide = pinwheel.steps.front();
    EXPECT_FALSE(slide.leaves);
    EXPECT_EQ(slide.cells, 1);
    EXPECT_EQ(slide.branching, 1); // nothing else can move at all
    EXPECT_EQ(slide.leavers, 0);
    EXPECT_TRUE(pinwheel.steps.back().leaves);
    // The lone slide where nobody could leave costs 5, each exit with one car free 2.
    EXPECT_DOUBLE_EQ(pinwheel.difficulty, 5 + 4 * 2);
}

TEST_F(SolverDetailTest, BudgetOfTheAmbulanceHoldsInTheFoundSolution) {
    Level level = LevelFromPicture({"#aA.", "#bB.", ".Z.C", ".z.c", ".z..", ".#.."}, kinds);
    level.EscortCarMoveNum = 3;
    const SolveResult result = SolveLevel(level);
    ASSERT_EQ(result.status, SolveStatus::Solved);
    EXPECT_EQ(result.MoveOfLeaving(3), 3);
    EXPECT_EQ(result.steps.back().car, 2);        // c, free all along, has to go last
    EXPECT_EQ(result.steps.front().branching, 4); // a or b to the right, c up or down
    EXPECT_EQ(result.steps.front().leavers, 3);
}

TEST_F(SolverDetailTest, GivesUpAtTheStateLimit) {
    const Level level = LevelFromPicture({"....#..", "....b..", "#.aAB..", "...DCc#", "...d...", "...#..."}, kinds);
    SolverOptions options;
    options.stateLimit = 2;
    EXPECT_EQ(SolveLevel(level, options).status, SolveStatus::GaveUp);
}

TEST_F(SolverDetailTest, BollardKeepsTimeFromTheMovesAlreadyMade) {
    // With no move made, a would meet the bollard while it may be sinking; after two moves it is
    // down for the next one, and a drives through at once.
    SolverPuzzle puzzle = SolverPuzzle::FromLevel(LevelFromPicture({"o.B", "A.b", "a..", "#.."}, kinds));
    ASSERT_EQ(Solve(puzzle).status, SolveStatus::Unsolvable);
    puzzle.movesDone = 2;
    const SolveResult result = Solve(puzzle);
    ASSERT_EQ(result.status, SolveStatus::Solved);
    ASSERT_EQ(result.Length(), 2);
    EXPECT_EQ(result.steps.front().car, 0);
    EXPECT_TRUE(result.steps.front().leaves);
}

TEST_F(SolverDetailTest, OverlappingCarsAreReportedNotSolved) {
    Level level = LevelFromPicture({"Aa.", "..."}, kinds);
    level.movableObjects.push_back(level.movableObjects.front());
    const SolveResult result = SolveLevel(level);
    EXPECT_EQ(result.status, SolveStatus::Invalid);
    EXPECT_NE(result.error.find("overlaps"), std::string::npos) << result.error;
    EXPECT_TRUE(eng::Log::Contains("solver: " + result.error));
}

// The key holds a byte per car from a table of kMaxCars rows: a puzzle built by hand with more
// cars than a level may have is refused, not read past the table.
TEST_F(SolverDetailTest, APuzzleOfMoreCarsThanTheSolverTakesIsRefused) {
    SolverPuzzle puzzle;
    puzzle.width = puzzle.height = SolverPuzzle::kMaxSide;
    puzzle.cells.assign(static_cast<size_t>(puzzle.width * puzzle.height), CellKind::Free);
    for (int i = 0; i <= SolverPuzzle::kMaxCars; ++i) {
        SolverCar car;
        car.alongX = true;
        car.laneFrom = car.laneTo = i / 2;
        car.start = 32 * (i % 2);
        puzzle.cars.push_back(car);
    }
    const SolveResult result = Solve(puzzle);
    EXPECT_EQ(result.status, SolveStatus::Invalid);
    EXPECT_NE(result.error.find("cars"), std::string::npos) << result.error;
}

// A row of the lot is one 64-bit word to the solver: its last bit is a cell like any other,
// and a wider lot is refused rather than misread.
TEST_F(SolverDetailTest, LotsUpToSixtyFourCellsAcross) {
    const std::string run(60, '.');
    EXPECT_EQ(SolveLevel(LevelFromPicture({"#" + run + "Aa#"}, kinds)).status, SolveStatus::Unsolvable);
    const SolveResult open = SolveLevel(LevelFromPicture({"." + run + "Aa#"}, kinds));
    ASSERT_EQ(open.status, SolveStatus::Solved);
    EXPECT_EQ(open.steps.front().cells, 61);

    const SolveResult wide = SolveLevel(LevelFromPicture({".." + run + "Aa#"}, kinds));
    EXPECT_EQ(wide.status, SolveStatus::Invalid);
    EXPECT_NE(wide.error.find("not supported"), std::string::npos) << wide.error;
}

} // namespace
