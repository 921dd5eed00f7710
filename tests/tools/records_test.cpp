// The records levelgen ships beside the catalogue: the tutorials must walk the player through
// the solver's shortest solution of their level, and the first-start challenge progress must be
// the save-file form with every entry locked and the unlock levels rising.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "level/LevelLoader.h"
#include "tools/levelgen/CatalogueKinds.h"
#include "tools/levelgen/TutorialRecords.h"
#include "tools/solver/Solver.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// Gives a null value when the file cannot be read and a discarded one when it does not parse, as
// exceptions are turned off. Neither is an object, so the callers' is_object check catches both.
// The ordered type keeps the members as they stand in the file, which the checks of field order
// rely on.
ordered_json ReadAsset(const char* path, std::string* text = nullptr) {
    const std::optional<std::string> bytes = eng::ReadWholeFile(std::filesystem::path(CURBSIDE_ASSETS_DIR) / path);
    if (!bytes) return ordered_json();
    if (text) *text = *bytes;
    return ordered_json::parse(*bytes, nullptr, false);
}

// The screen way a solver move drives, from the grid alone: columns grow to the right, rows
// grow down the screen.
int ScreenWayOf(const SolverPuzzle& puzzle, const SolverMove& move) {
    // The sign of step alone picks the way along the car's axis: a car along y with a step of -2
    // moves to smaller rows, which is Top. The result is an int so that it compares with the
    // number stored in the tutorial.
    const bool alongX = puzzle.cars[static_cast<size_t>(move.car)].alongX;
    if (alongX) return move.step > 0 ? static_cast<int>(SwipeDirection::Right) : static_cast<int>(SwipeDirection::Left);
    return move.step > 0 ? static_cast<int>(SwipeDirection::Down) : static_cast<int>(SwipeDirection::Top);
}

// Replays the tutorials on a solver board, swipe by swipe. A step must name the car and direction
// of the solver's own solution and also be legal where the earlier steps have left the cars.
TEST(TutorialRecordsTest, StepsSwipeTheShortestSolutionToTheEmptyLot) {
    eng::World world;
    LevelLoadResult loaded = LevelLoader::Load(CURBSIDE_ASSETS_DIR);
    ASSERT_TRUE(loaded.database);
    const std::vector<Level>& levels = loaded.database->levels;
    const ordered_json file = ReadAsset("tutorial.json");
    ASSERT_TRUE(file.is_object() && file.contains("tutorials")) << "tutorial.json is missing or broken";

    std::vector<int> taught;
    for (const ordered_json& tutorial : file["tutorials"]) {
        const int index = tutorial.at("level").get<int>();
        SCOPED_TRACE("main level " + std::to_string(index));
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(levels.size()));
        taught.push_back(index);
        const Level& level = levels[static_cast<size_t>(index)];
        const SolveResult shortest = SolveLevel(level);
        ASSERT_EQ(shortest.status, SolveStatus::Solved);
        // Equal lengths rule out a wasted swipe, and they keep shortest.steps[k] in range in the
        // loop below.
        ASSERT_EQ(static_cast<int>(tutorial.at("steps").size()), shortest.Length());

        const SolverPuzzle puzzle = SolverPuzzle::FromLevel(level);
        SolverBoard board(puzzle);
        // Apply changes these positions in place, so they carry the state of the lot from one step
        // to the next.
        std::vector<uint8_t> positions = board.StartPositions();
        std::vector<SolverMove> moves;
        for (size_t k = 0; k < tutorial["steps"].size(); ++k) {
            SCOPED_TRACE("step " + std::to_string(k));
            const ordered_json& step = tutorial["steps"][k];
            const int car = step.at("carId").get<int>();
            const int direction = step.at("direction").get<int>();
            ASSERT_GE(car, 0);
            ASSERT_LT(car, board.CarCount());
            EXPECT_EQ(car, shortest.steps[k].car);
            // Emptied first so that a move from the position before cannot be taken for a legal
            // one now.
            moves.clear();
            board.LegalMoves(positions.data(), static_cast<int>(k), moves);
            // Points into moves, so it holds only until the next step clears that list. It stays
            // null when no legal move has both this car and this screen way.
            const SolverMove* swiped = nullptr;
            for (const SolverMove& move : moves)
                if (move.car == car && ScreenWayOf(puzzle, move) == direction) swiped = &move;
            ASSERT_NE(swiped, nullptr) << "car " << car << " cannot be swiped that way";
            // The screen way and the car's own direction are separate facts: the same swipe is
            // forward or backward depending on where the nose points.
            EXPECT_EQ(board.DirectionOf(*swiped), shortest.steps[k].direction);
            SolverBoard::Apply(positions.data(), *swiped);
        }
        EXPECT_TRUE(board.IsGoal(positions.data())) << "the last step does not empty the lot";
    }
    // Compares the order too: the file must list levels 0, 1 and 2 in that sequence, without gaps
    // or repeats.
    EXPECT_EQ(taught, (std::vector<int>{0, 1, 2}));
}

TEST(TutorialRecordsTest, EveryFacingAndDirectionGivesItsScreenWay) {
    const CatalogueKinds kinds;
    struct Case {
        int angle;
        SwipeDirection forward, backward;
    };
    // Angles turn clockwise from a nose pointing up, so 90 faces right. The negative rows expect
    // the same as their positive twins: -90 as 270, -180 as 180.
    const Case cases[] = {{0, SwipeDirection::Top, SwipeDirection::Down},
                          {90, SwipeDirection::Right, SwipeDirection::Left},
                          {180, SwipeDirection::Down, SwipeDirection::Top},
                          {270, SwipeDirection::Left, SwipeDirection::Right},
                          {-90, SwipeDirection::Left, SwipeDirection::Right},
                          {-180, SwipeDirection::Down, SwipeDirection::Top}};
    for (const Case& c : cases) {
        const MovableObjectData car{&kinds.Car("Car1x2"), {0, 0}, c.angle};
        EXPECT_EQ(ScreenDirectionOf(car, CarDirection::Forward), c.forward) << c.angle;
        EXPECT_EQ(ScreenDirectionOf(car, CarDirection::Backward), c.backward) << c.angle;
    }
}

TEST(ChallengeRecordsTest, FirstStartProgressLocksEveryEntryAndUnlocksAlongTheMainLevels) {
    std::string text;
    const ordered_json file = ReadAsset("Challenge/ChallengeData.json", &text);
    ASSERT_TRUE(file.is_object()) << "Challenge/ChallengeData.json is missing or broken";
    // Writing the parsed value out again must give the same bytes, so a space, a line break at the
    // end or a number in another form fails here.
    EXPECT_EQ(file.dump(), text) << "not one line in field order without spaces";
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file.begin().key(), "normalList");
    EXPECT_EQ(std::next(file.begin()).key(), "hardList");

    const std::vector<std::string> keys = {"id", "isUnLock", "isPlay", "isPass", "unLockLevel", "bestScores"};
    for (const char* name : {"normalList", "hardList"}) {
        SCOPED_TRACE(name);
        const ordered_json& list = file[name];
        ASSERT_EQ(list.size(), 30u);
        // Starts below zero so that the first entry may unlock at level 0. From there the values
        // must rise strictly, so no two entries of a list share an unlock level.
        int previous = -1;
        for (size_t i = 0; i < list.size(); ++i) {
            const ordered_json& entry = list[i];
            std::vector<std::string> found;
            for (auto it = entry.begin(); it != entry.end(); ++it) found.push_back(it.key());
            // Compares names and order at once, and an extra or missing field fails too. It is
            // fatal because reading a missing key of a const JSON object with [] is undefined, and
            // the lines below do such reads.
            ASSERT_EQ(found, keys) << "entry " << i;
            EXPECT_EQ(entry["id"], i);
            EXPECT_EQ(entry["isUnLock"], false);
            EXPECT_EQ(entry["isPlay"], false);
            EXPECT_EQ(entry["isPass"], false);
            EXPECT_EQ(entry["bestScores"], -1);
            const int unlock = entry["unLockLevel"].get<int>();
            EXPECT_GT(unlock, previous) << "entry " << i;
            // Main levels are numbered 0 to 99, so 99 is the last that can unlock an entry.
            EXPECT_LT(unlock, 100) << "entry " << i;
            previous = unlock;
        }
    }
    // Compares entries of the same index: if normal entry 4 unlocks at 12, hard entry 4 has to
    // unlock at 13 or later.
    for (size_t i = 0; i < 30; ++i)
        EXPECT_GT(file["hardList"][i]["unLockLevel"], file["normalList"][i]["unLockLevel"]) << "entry " << i;
}

} // namespace
