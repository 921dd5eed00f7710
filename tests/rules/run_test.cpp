// The rules through the real binary: the move budget and its failure screen, extra moves, giving
// up, the ambulance's budget, the win screen's rewards kept across a restart, and the developer
// reset of the player record.
#include <algorithm>
#include <fstream>

#include "tests/e2e/CurbsideRun.h"
#include "tests/rules/TestLevels.h"

namespace {

using nlohmann::json;

// The opening zoom, the first tap and the bounce-in of the stored level.
const char* kStartPlaying = R"(
advance 2
tap 150 1650
advance 1.2
)";

// Three swipes that each drive a car out, then a fourth one.
const char* kSpendThreeMovesAndTryAFourth = R"(
dump
swipe-car 0 +z
advance 1
swipe-car 0 +z
advance 1
swipe-car 0 +z
advance 1
dump
swipe-car 0 +z
frames 1
dump
advance 0.5
)";

// A test that needs its own levels writes them into a copy of the assets, runs one script through
// the binary and reads the dumps back by index. The indices follow the order of the dump commands,
// so a dump added to a shared script shifts every index after it.
class RulesRunTest : public CurbsideTest {
protected:
    // The levels are written into assetsDir, so the copy has to be in place first.
    void UseLevels(const std::vector<json>& levels) {
        UseAssetsCopy();
        rules_levels::WriteMainLevels(assetsDir, levels);
    }

    // Searching backwards from position 0 can only match at the very start of a line, so a line
    // with the prefix further in does not count. An empty list gives false.
    static bool Contains(const json& lines, const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const json& line) { return line.get<std::string>().rfind(prefix, 0) == 0; });
    }
    // Keeps the order of the dump, so comparing two results checks which object stands where, not
    // just the set of places taken.
    static json Positions(const json& objects) {
        json positions = json::array();
        for (const json& o : objects) positions.push_back(o["pos"]);
        return positions;
    }
};

TEST_F(RulesRunTest, ThreeMovesAreAllowedAndTheFourthOpensOutOfMovesUntilFourMoreAreGranted) {
    // Five cars against three moves leave two in the lot, so the fourth swipe still has a car to
    // be refused on. Index 0 is the first car still there, as cars that have left drop off the
    // list.
    UseLevels({rules_levels::FiveCarsWithMoves(3)});
    RunResult run = Run(std::string(kStartPlaying) + kSpendThreeMovesAndTryAFourth + R"(
click Canvas/FailPanel/frame/btnAds
advance 0.3
dump
swipe-car 0 +z
advance 1
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 5u);

    const json& start = run.dumps[0];
    // The two numbers run in opposite directions: now counts swipes upward from 0 while canMove
    // counts down from the level's 3.
    EXPECT_EQ(start["moves"], (json{{"now", 0}, {"canMove", 3}, {"canAmbulance", 0}}));
    EXPECT_EQ(start["cars"].size(), 5u);
    EXPECT_TRUE(start["canClickBtn"]) << "the bounce-in has ended";

    const json& spent = run.dumps[1];
    EXPECT_EQ(spent["cars"].size(), 2u) << "each of the three swipes drove a car out";
    EXPECT_EQ(spent["moves"]["canMove"], 0);
    EXPECT_FALSE(spent["panels"]["FailPanel"]);

    const json& refused = run.dumps[2];
    EXPECT_TRUE(refused["panels"]["FailPanel"]);
    EXPECT_EQ(refused["texts"]["fail"], "Out of moves!");
    EXPECT_EQ(refused["moves"]["now"], 4) << "the refused swipe is counted";
    EXPECT_EQ(Positions(refused["cars"]), Positions(spent["cars"])) << "the refused swipe moves nothing";
    // Only one frame has passed since the swipe, so a car that had just set off might hardly have
    // moved; the flag rules that out.
    for (const json& car : refused["cars"]) EXPECT_FALSE(car["isMoving"]);

    const json& granted = run.dumps[3];
    EXPECT_FALSE(granted["panels"]["FailPanel"]);
    EXPECT_EQ(granted["moves"]["canMove"], 4);
    EXPECT_EQ(granted["sounds"], json::array({"Sounds/buttonSound"}));

    const json& playing = run.dumps[4];
    EXPECT_EQ(playing["cars"].size(), 1u) << "play goes on from the same position";
    // Four moves were granted and one swipe spent, 4 - 1 = 3, and of the two remaining cars one
    // has left.
    EXPECT_EQ(playing["moves"]["canMove"], 3);
}

TEST_F(RulesRunTest, GivingUpReplaysTheLevelFromItsStartWithTheObstaclesLeftInPlace) {
    UseLevels({rules_levels::FiveCarsWithMoves(3)});
    RunResult run = Run(std::string(kStartPlaying) + kSpendThreeMovesAndTryAFourth + R"(
click Canvas/FailPanel/frame/btncontinue
frames 1
dump
advance 3
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 5u);
    const json& start = run.dumps[0];

    // Taken one frame after the button press, to catch the replay while input is still off; the
    // next dump comes three seconds later, when it must be on again.
    const json& givenUp = run.dumps[3];
    EXPECT_FALSE(givenUp["touchEnabled"]) << "no swipes while the level is laid out again";

    const json& replayed = run.dumps[4];
    EXPECT_FALSE(replayed["panels"]["FailPanel"]);
    EXPECT_TRUE(replayed["touchEnabled"]);
    EXPECT_EQ(replayed["moves"], (json{{"now", 0}, {"canMove", 3}, {"canAmbulance", 0}}));
    EXPECT_EQ(Positions(replayed["cars"]), Positions(start["cars"])) << "every car back at its start";
    EXPECT_EQ(Positions(replayed["obstacles"]), Positions(start["obstacles"]));
    // Equal positions cannot tell obstacles left alone from obstacles spawned again in the same
    // cells, so the log is checked as well.
    EXPECT_FALSE(Contains(replayed["log"], "Obstacles:")) << "the obstacles were not laid out again";
    EXPECT_EQ(replayed["stage"], (json{{"start", false}, {"game", true}, {"win", false}}));
}

TEST_F(RulesRunTest, TheAmbulanceBudgetRunsOutUnlessItLeavesFirst) {
    UseLevels({rules_levels::AmbulanceWithMoves(1)});
    // With a budget of 1 the first swipe of car 1 spends it and the second is refused. After the
    // grant both swipes go to index 0, which is a different car once the first has driven out.
    RunResult run = Run(std::string(kStartPlaying) + R"(
swipe-car 1 +z
advance 1
swipe-car 1 +z
frames 1
dump
advance 0.5
click Canvas/FailPanel/frame/btnAds
advance 0.3
dump
swipe-car 0 +z
advance 1.5
swipe-car 0 +z
advance 1
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 3u);

    const json& refused = run.dumps[0];
    EXPECT_TRUE(refused["panels"]["FailPanel"]);
    EXPECT_EQ(refused["texts"]["fail"], "Failed to save the Ambulance!");
    EXPECT_EQ(refused["cars"].size(), 3u);

    const json& granted = run.dumps[1];
    EXPECT_EQ(granted["moves"]["canAmbulance"], 4);
    // There are two budgets, and the grant must go only to the one that ran out.
    EXPECT_EQ(granted["moves"]["canMove"], 99999) << "the level's own budget is untouched";

    const json& left = run.dumps[2];
    EXPECT_EQ(left["cars"].size(), 1u);
    // Two cars left after the grant but only one swipe was charged: 4 - 1 = 3. Once the ambulance
    // is gone, swipes no longer draw on its budget.
    EXPECT_EQ(left["moves"]["canAmbulance"], 3) << "only the ambulance's own swipe counted before it arrived";
    EXPECT_FALSE(left["panels"]["FailPanel"]);
}

TEST_F(RulesRunTest, TheWinScreenPaysTenOrTwentyKeptAcrossARestartAndTheNextLevelFollows) {
    UseLevels({rules_levels::TwoCars(), rules_levels::TwoCars()});
    // Ends in the middle of a click command, so that each run can append the name of the button it
    // presses.
    const std::string winAndPress = R"(
swipe-car 0 +z
advance 1
swipe-car 0 +z
advance 2
dump
click Canvas/WinPanel/frame/)";

    RunResult first = Run(std::string(kStartPlaying) + "dump\n" + winAndPress + "btnClose\nadvance 2.5\ndump\n");
    ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
    ASSERT_EQ(first.dumps.size(), 3u);
    // The starting balance is read rather than assumed; the later amounts are all relative to it.
    const int coins = first.dumps[0]["coins"];
    const json& won = first.dumps[1];
    EXPECT_TRUE(won["panels"]["WinPanel"]);
    EXPECT_EQ(won["texts"]["winCoin"], "+10");
    EXPECT_FALSE(won["canClickBtn"]);
    const json& next = first.dumps[2];
    EXPECT_FALSE(next["panels"]["WinPanel"]);
    EXPECT_EQ(next["coins"], coins + 10);
    // The id counts from 0 and the label from 1, so id 1 is shown as LEVEL 2.
    EXPECT_EQ(next["currentLevelId"], 1);
    EXPECT_EQ(next["level"]["label"], "LEVEL 2");

    RunResult second =
        Run("frames 1\ndump\n" + std::string(kStartPlaying) + winAndPress + "btnDoubleReward\nadvance 2.5\ndump\n");
    ASSERT_EQ(second.exitCode, 0) << second.err << second.out;
    ASSERT_EQ(second.dumps.size(), 3u);
    EXPECT_EQ(second.dumps[0]["coins"], coins + 10) << "the coins were stored at once";
    EXPECT_EQ(second.dumps[0]["level"]["label"], "LEVEL 2");
    // 10 from the first run plus 20 for the double reward in this one.
    EXPECT_EQ(second.dumps[2]["coins"], coins + 30);
    // Only two levels were written, ids 0 and 1, yet the id goes on to 2 after the second win.
    EXPECT_EQ(second.dumps[2]["currentLevelId"], 2);
}

TEST_F(RulesRunTest, KeyWPutsTheSavedPlayerRecordBackToItsDefaults) {
    std::filesystem::create_directories(dataDir);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the binary starts.
    std::ofstream(dataDir / "UserData.json") << R"({"magnetNum":3,"liveNum":1})";
    RunResult run = Run("dump\nkey W\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    // Shows that the stored file was really read; without it, a 0 after the key press would prove
    // nothing.
    EXPECT_EQ(run.dumps[0]["userData"]["magnetNum"], 3);
    EXPECT_EQ(run.dumps[1]["userData"]["magnetNum"], 0);
    EXPECT_EQ(run.dumps[1]["userData"]["liveNum"], 5);
    EXPECT_EQ(run.dumps[1]["userData"]["maxChallengeLevelNum"], 30);
}

} // namespace
