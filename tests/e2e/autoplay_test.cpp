// The autoplay bot through the real binary: it plays the main levels from a fresh player folder
// with the solver's moves and real pointer events, collects every win screen's reward, and
// reports each level and a summary; a level it cannot win fails the run.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/World.h"
#include "level/LevelLoader.h"
#include "tests/e2e/CurbsideRun.h"
#include "tests/rules/TestLevels.h"
#include "tools/solver/Solver.h"

using testing::HasSubstr;

namespace {

// The win screen's collect button pays this in a normal level; the bot presses it on every win.
constexpr int kCollectReward = 10;

struct LevelLine {
    int id = 0;
    int moves = 0;
    double seconds = 0;
    bool won = false;
};

struct Report {
    std::vector<LevelLine> levels;
    std::string summary; // the last line
};

Report Parse(const std::string& out) {
    static const std::regex level(R"((?:level|normal|hard) (\d+) moves (\d+) seconds (\d+\.\d) (won|failed))");
    Report report;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, level))
            report.levels.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stod(m[3]), m[4] == "won"});
        else
            report.summary = line;
    }
    return report;
}

class AutoplayTest : public CurbsideTest {
protected:
    RunResult Autoplay(const std::string& args = "") const { return Run("", "--headless --autoplay " + args, false); }

    int SavedCoins() const {
        const nlohmann::json saved = nlohmann::json::parse(std::ifstream(dataDir / "preferences.json"));
        return saved.value("settings_CoinsCountID", 0);
    }
};

TEST_F(AutoplayTest, WinsEveryMainLevelInItsShortestSolutionAndCollectsEachReward) {
    const RunResult run = Autoplay();
    const Report report = Parse(run.out);
    std::cout << "[ autoplay ] " << report.summary << '\n';
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_EQ(report.summary, "100 won, 0 failed");

    // Every swipe went where it was meant to: a car that missed the road, a press that picked
    // the wrong car or a hit grandma would each have cost a move more.
    eng::World world;
    const LevelLoadResult catalogue = LevelLoader::Load(assetsDir);
    ASSERT_TRUE(catalogue.database);
    ASSERT_EQ(report.levels.size(), 100u) << run.out;
    for (int i = 0; i < 100; ++i) {
        const LevelLine& line = report.levels[static_cast<size_t>(i)];
        EXPECT_EQ(line.id, i);
        EXPECT_TRUE(line.won) << "level " << i;
        EXPECT_EQ(line.moves, SolveLevel(catalogue.database->levels[static_cast<size_t>(i)]).Length()) << "level " << i;
        EXPECT_GT(line.seconds, 0) << "level " << i;
    }
    EXPECT_EQ(SavedCoins(), 100 * kCollectReward);
}

// A challenge list from a fresh player folder: every entry won in its level's shortest solution
// within its move budget, each pass recorded with its moves left and paid, the frontier at the end.
// One test per list, so that the two can run side by side.
class ChallengeAutoplayTest : public AutoplayTest {
protected:
    void ExpectEveryEntryWon(bool hard) {
        eng::World world;
        const LevelLoadResult catalogue = LevelLoader::Load(assetsDir);
        ASSERT_TRUE(catalogue.database);
        const std::vector<Level>& levels = hard ? catalogue.database->hardLevels : catalogue.database->normalLevels;
        const std::string name = hard ? "hard" : "normal";
        const RunResult run = Autoplay("--challenges " + name + " --screen 540x960 --frame-dt 0.02");
        const Report report = Parse(run.out);
        std::cout << "[ autoplay ] " << name << ": " << report.summary << '\n';
        ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
        EXPECT_EQ(report.summary, "30 won, 0 failed");
        ASSERT_EQ(report.levels.size(), 30u) << run.out;
        const nlohmann::json record = nlohmann::json::parse(std::ifstream(dataDir / "ChallengeData.json"));
        for (int i = 0; i < 30; ++i) {
            const LevelLine& line = report.levels[static_cast<size_t>(i)];
            const Level& level = levels[static_cast<size_t>(i)];
            EXPECT_EQ(line.id, i);
            EXPECT_TRUE(line.won) << name << " " << i;
            EXPECT_EQ(line.moves, SolveLevel(level).Length()) << name << " " << i;
            const nlohmann::json& entry = record[hard ? "hardList" : "normalList"][static_cast<size_t>(i)];
            EXPECT_EQ(entry["isPass"], true) << name << " " << i;
            EXPECT_EQ(entry["bestScores"], level.maxMoveNum - line.moves) << name << " " << i;
        }
        const nlohmann::json user = nlohmann::json::parse(std::ifstream(dataDir / "UserData.json"));
        EXPECT_EQ(user[hard ? "nowHardLevelIndex" : "nowNormalLevelIndex"], 29);
        EXPECT_EQ(SavedCoins(), 30 * 50) << "the collect button of a challenge win pays 50";
    }
};

TEST_F(ChallengeAutoplayTest, WinsEveryNormalChallengeInItsShortestSolution) { ExpectEveryEntryWon(false); }
TEST_F(ChallengeAutoplayTest, WinsEveryHardChallengeInItsShortestSolution) { ExpectEveryEntryWon(true); }

TEST_F(AutoplayTest, PlaysJustTheAskedRangeFromItsFirstLevel) {
    const RunResult run = Autoplay("--levels 40-41 --screen 540x960 --frame-dt 0.02");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const Report report = Parse(run.out);
    ASSERT_EQ(report.levels.size(), 2u) << run.out;
    EXPECT_EQ(report.levels[0].id, 40);
    EXPECT_EQ(report.levels[1].id, 41);
    EXPECT_EQ(report.summary, "2 won, 0 failed");
    EXPECT_EQ(SavedCoins(), 2 * kCollectReward);
}

TEST_F(AutoplayTest, ALevelWithNoWayOutFailsTheRunAndTheNextOneIsStillPlayed) {
    // Level 1's only car is boxed in by two cones: no swipe can ever take it out.
    UseAssetsCopy();
    rules_levels::WriteMainLevels(assetsDir, {{{"size", {4, 5}},
                                               {"movableObjects", {rules_levels::Car("Car1x2", 1, 1, 0)}},
                                               {"obstacles",
                                                {rules_levels::Car("Cone", 1, 0, 0), rules_levels::Car("Cone", 1, 3, 0)}}}});

    const RunResult run = Autoplay("--levels 0-1");
    EXPECT_EQ(run.exitCode, 1);
    const Report report = Parse(run.out);
    ASSERT_EQ(report.levels.size(), 2u) << run.out << run.err;
    EXPECT_FALSE(report.levels[0].won);
    EXPECT_EQ(report.levels[0].moves, 0);
    EXPECT_TRUE(report.levels[1].won);
    EXPECT_EQ(report.summary, "1 won, 1 failed");
    EXPECT_THAT(run.err, HasSubstr("level 0 failed: the solver finds no way on from here (unsolvable)"));
    EXPECT_EQ(SavedCoins(), kCollectReward) << "the skipped level pays nothing";
}

TEST_F(AutoplayTest, BadOptionsStopWithExitCodeTwo) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--headless --autoplay --levels 5-2", "--levels takes A-B"},
        {"--headless --autoplay --levels five", "--levels takes A-B"},
        {"--headless --autoplay --levels 0-100", "--levels 0-100 goes past the main levels (0 to 99)"},
        {"--headless --autoplay --script play.txt", "excludes"},
        {"--headless --levels 0-3", "requires --autoplay"},
        {"--headless --autoplay --challenges easy", "--challenges takes normal or hard"},
        {"--headless --autoplay --challenges hard 3-1", "--challenges takes normal or hard"},
        {"--headless --autoplay --challenges hard 0-30", "--challenges 0-30 goes past the entries of the list (0 to 29)"},
        {"--headless --autoplay --challenges normal --levels 0-3", "excludes"},
    };
    for (const Case& c : cases) {
        const RunResult run = Run("", c.args, false);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_THAT(run.err + run.out, HasSubstr(c.message)) << c.args;
    }
}

} // namespace
