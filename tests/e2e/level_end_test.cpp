// The ends of a level through the real binary: a won level stays won whatever is pressed in the
// second before the win screen, a swipe on a car that drives away is counted but never fails an
// empty lot, a replay takes no swipes while the cars are away, and a car put back in its pool in
// the middle of its exit comes out of it like a new one; a level placed while the last is still on
// the lot leaves nothing of it behind.
#include <fstream>
#include <regex>

#include <gmock/gmock.h>

#include "tests/e2e/CurbsideRun.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// The first levels without their tutorial, which takes only its own swipes and keeps Replay off.
class LevelEndTest : public CurbsideTest {
protected:
    void SetUp() override {
        CurbsideTest::SetUp();
        UseAssetsCopy();
        std::ofstream(assetsDir / "tutorial.json") << R"({"tutorials": []})";
    }
};

// Level 1 (index 0): a 4 x 5 lot with three cars along Z. The first two leave at the top, the
// last (facing -Z) at the bottom; a leaving car drops out of the list, so the next is index 0.
const std::string kFirstTwoCarsOut = R"(
advance 2
tap 150 1650
advance 1
swipe-car 0 +z
advance 1
swipe-car 0 +z
advance 1
)";

// After collect on the win screen the next level (4 cars) comes in with its transition.
const std::string kCollectAndNextLevel = R"(
click Canvas/WinPanel/frame/btnClose
advance 4
dump
)";

// The win screen over an empty lot, with no car of the level left anywhere.
void ExpectWonAndEmpty(const nlohmann::json& won) {
    EXPECT_TRUE(won["panels"]["WinPanel"]);
    EXPECT_FALSE(won["panels"]["FailPanel"]);
    EXPECT_TRUE(won["cars"].empty()) << "the cars do not come back on a won lot";
    EXPECT_EQ(won["carsShown"], 0);
}

void ExpectNextLevelWithItsOwnCarsOnly(const nlohmann::json& next) {
    EXPECT_EQ(next["level"]["label"], "LEVEL 2");
    EXPECT_EQ(next["cars"].size(), 4u);
    EXPECT_EQ(next["carsShown"], 4) << "no car of the won level is left on the new lot";
}

} // namespace

TEST_F(LevelEndTest, ReplayInTheSecondBeforeTheWinScreenChangesNothing) {
    RunResult run = Run(kFirstTwoCarsOut + R"(
swipe-car 0 -z
advance 0.5
expect stage.win == true
click Canvas/GameUI/btnReplay
advance 1.5
dump
)" + kCollectAndNextLevel);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 2u);
    const auto& won = run.dumps[0];
    ExpectWonAndEmpty(won);
    EXPECT_THAT(won["log"].dump(), Not(HasSubstr("Cars: "))) << "no hide sequence of a replay ran";
    ExpectNextLevelWithItsOwnCarsOnly(run.dumps[1]);
}

// The last allowed move goes to the last car; the same car is pressed again while it drives off
// and the swipe is decided once it has reached the road.
TEST_F(LevelEndTest, SwipeOnTheLastLeavingCarIsCountedButOpensNoFailScreen) {
    const std::filesystem::path main = assetsDir / "levels" / "main.json";
    std::string levels = Read(main);
    // A budget of three moves on the first level.
    levels = std::regex_replace(levels, std::regex(R"("size": \[4, 5\])"), R"("size": [4, 5], "maxMoveNum": 3)",
                                std::regex_constants::format_first_only);
    std::ofstream(main) << levels;

    RunResult before = Run(kFirstTwoCarsOut + "expect moves.canMove == 1\ndump\n");
    ASSERT_EQ(before.exitCode, 0) << before.err;
    const auto& screen = before.LastDump()["cars"][0]["screen"];
    const int x = static_cast<int>(screen[0].get<double>()), y = static_cast<int>(screen[1].get<double>());

    auto at = [&](int dy) { return std::to_string(x) + " " + std::to_string(y + dy); };
    RunResult run = Run(kFirstTwoCarsOut + "press " + at(0) + "\ndrag " + at(-60) + "\nrelease " + at(-60) +
                        "\nexpect moves.canMove == 0\npress " + at(0) + R"(
advance 0.3
expect stage.win == true
drag )" + at(-120) + "\nrelease " + at(-120) + R"(
dump
advance 2.5
dump
)" + kCollectAndNextLevel);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 3u);
    const auto& swiped = run.dumps[0];
    EXPECT_EQ(swiped["moves"]["now"], 4) << "the swipe on the leaving car is counted";
    EXPECT_FALSE(swiped["panels"]["FailPanel"]) << "no fail screen over an empty lot";
    ExpectWonAndEmpty(run.dumps[1]);
    ExpectNextLevelWithItsOwnCarsOnly(run.dumps[2]);
}

// The developer skip ends the level at once: a second skip or a replay on that won lot does nothing.
TEST_F(LevelEndTest, SkipAndReplayDoNothingOnAWonLevel) {
    RunResult run = Run(R"(
advance 2
tap 150 1650
advance 1
swipe-car 0 +z
advance 1
click Canvas/GameUI/devPanel/btnSkip
expect stage.win == true
click Canvas/GameUI/devPanel/btnSkip
click Canvas/GameUI/btnReplay
advance 1.5
dump
advance 2
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const auto& skipped = run.dumps[0];
    EXPECT_TRUE(skipped["cars"].empty());
    EXPECT_EQ(skipped["carsShown"], 0);
    const auto& next = run.dumps[1];
    EXPECT_EQ(next["currentLevelId"], 1) << "a second skip on the won level does not skip another";
    ExpectNextLevelWithItsOwnCarsOnly(next);
}

TEST_F(LevelEndTest, ReplayTakesNoSwipeUntilTheCarsAreBack) {
    RunResult run = Run(R"(
advance 2
tap 150 1650
advance 1
swipe-car 0 +z
advance 1
expect canReplay == true
click Canvas/GameUI/btnReplay
expect touchEnabled == false
frames 2
swipe-car 0 +z
dump
advance 2
dump
swipe-car 0 +z
frames 3
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 3u);
    const auto& hiding = run.dumps[0];
    EXPECT_EQ(hiding["moves"]["now"], 1) << "the swipe during the hide is not taken";
    for (const auto& car : hiding["cars"]) EXPECT_FALSE(car["isMoving"]);
    const auto& back = run.dumps[1];
    EXPECT_TRUE(back["touchEnabled"]);
    EXPECT_EQ(back["cars"].size(), 3u);
    EXPECT_EQ(back["moves"]["now"], 0);
    EXPECT_THAT(back["log"].dump(), Not(HasSubstr("not active and enabled")));
    EXPECT_EQ(run.dumps[2]["moves"]["now"], 1) << "input is back with the cars";
    EXPECT_EQ(run.dumps[2]["cars"].size(), 2u) << "the first car has taken the swipe and left";
}

// A developer jump returns everything to the pools while a car drives out; the next level takes
// that car from its pool again.
TEST_F(LevelEndTest, ACarPutAwayWhileLeavingComesBackLikeANewOne) {
    RunResult run = Run(R"(
advance 2
tap 150 1650
advance 1
swipe-car 0 +z
advance 0.4
dump
click Canvas/GameUI/devPanel/btnNext
frames 2
dump
swipe-car 0 -x
frames 2
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 3u);
    ASSERT_EQ(run.dumps[0]["cars"].size(), 2u) << "the first car has reached the road";
    const auto& placed = run.dumps[1];
    EXPECT_EQ(placed["level"]["label"], "LEVEL 2");
    ASSERT_EQ(placed["cars"].size(), 4u);
    for (const auto& car : placed["cars"]) {
        EXPECT_FALSE(car["isFinishing"]) << car;
        EXPECT_FALSE(car["isMoving"]) << car;
    }
    EXPECT_EQ(placed["carsShown"], 4);
    // The first car of level 2 is the one that was driving out; it stands at the left edge.
    const auto& swiped = run.dumps[2];
    EXPECT_EQ(swiped["moves"]["now"], 1);
    EXPECT_TRUE(swiped["cars"].size() == 3u || swiped["cars"][0]["isMoving"]) << "it takes its order: " << swiped["cars"];
}

// A level placed while the last one is still on the lot takes its place whole, once. Here the
// developer skip comes during the first level's bounce-in. The call that would have ended that
// bounce-in used to turn touch on over the won lot: a tap went on to level 2, and the skip's own
// move on, two seconds later, to level 3, with level 2's cars left standing on it in no list.
TEST_F(LevelEndTest, ASkipDuringTheBounceInMovesOnOnceAndLeavesNothingBehind) {
    RunResult run = Run(R"(
advance 2
tap 150 1650
frames 5
click Canvas/GameUI/devPanel/btnSkip
advance 1
tap 540 1000
advance 4
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 1u);
    ExpectNextLevelWithItsOwnCarsOnly(run.dumps[0]);
}

// Level 7 has a cone, level 8 no obstacle. A tap on the won lot in the second before the win screen
// goes on at once, before anything has cleared the obstacles: the cone used to stay on level 8's
// lot, in no list.
TEST_F(LevelEndTest, ATapOnTheWonLotTakesItsObstaclesAlong) {
    RunResult run = Run(R"(
advance 2
tap 150 1650
advance 2.5
swipe-car 4 -z
advance 2
swipe-car 3 -z
advance 2
swipe-car 2 +z
advance 2
swipe-car 1 +z
advance 2
swipe-car 0 +x
advance 0.5
dump
tap 737 614
advance 4
dump
)",
                        "--start-level 6");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 2u);
    const auto &won = run.dumps[0], &next = run.dumps[1];
    EXPECT_TRUE(won["stage"]["win"]);
    EXPECT_EQ(won["obstaclesShown"], 1);
    EXPECT_EQ(next["level"]["label"], "LEVEL 8");
    EXPECT_EQ(next["level"]["obstacles"], 0);
    EXPECT_EQ(next["obstaclesShown"], 0) << "the cone went with its level";
    EXPECT_EQ(next["carsShown"], next["cars"].size());
}

// The fanfare sounds when the win screen opens and the coin sound when the coins are paid; with
// the sound off (the Volume setting at 0) neither does.
TEST_F(LevelEndTest, WinJingleAndCoinSoundFollowTheSoundSetting) {
    const std::string script = kFirstTwoCarsOut + R"(
swipe-car 0 -z
advance 0.5
dump
advance 1
dump
click Canvas/WinPanel/frame/btnClose
advance 2.5
dump
)";
    auto played = [](const nlohmann::json& dump, const char* clip) {
        for (const auto& sound : dump["sounds"])
            if (sound == clip) return true;
        return false;
    };
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        if (!soundOn) {
            std::filesystem::remove_all(dataDir); // a first start again
            const std::filesystem::path settings = assetsDir / "settings.json";
            const std::string quiet = std::regex_replace(Read(settings), std::regex(R"("Volume": \{[^}]*\})"),
                                                         R"("Volume": { "kind": "Float", "default": 0 })");
            std::ofstream(settings) << quiet;
        }
        RunResult run = Run(script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.dumps.size(), 3u);
        EXPECT_FALSE(played(run.dumps[0], "Sounds/winJingle")) << "not before the win screen";
        EXPECT_TRUE(run.dumps[1]["panels"]["WinPanel"]);
        EXPECT_EQ(played(run.dumps[1], "Sounds/winJingle"), soundOn);
        EXPECT_GT(run.dumps[2]["coins"], run.dumps[1]["coins"]);
        EXPECT_EQ(played(run.dumps[2], "Sounds/finalCoinCollectClip"), soundOn);
    }
}
