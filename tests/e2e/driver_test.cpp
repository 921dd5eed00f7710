// The headless driver's contract: exit codes, messages naming the line, dumps, expectations,
// clicks through the event system, and the command-line options.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "tests/e2e/CurbsideRun.h"

using testing::HasSubstr;

// Each script gets a run of its own, since the first bad line ends a run. The checks are EXPECTs,
// so one failing case does not hide the ones after it.
TEST_F(CurbsideTest, ScriptErrorsStopWithExitCodeTwoNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"# comment\n\nframes 1\njump 3\ndump\n", "line 4: unknown command \"jump\""},
        {"frames x\n", "line 1: N must be a whole number"},
        {"frames 1 2\n", "line 1: frames takes N"},
        {"tap 10\n", "line 1: tap takes X Y"},
        {"swipe-car 0 up\n", "line 1: DIR must be one of +x -x +z -z"},
        {"swipe-car 7 +x\n", "line 1: there is no car 7"},
        {"expect stage.win ~ true\n", "line 1: unknown comparison"},
        {"expect stage.win < true\n", "line 1: true and false compare with == and != only"},
        {"click Canvas/GameUI/nothing\n", "line 1: click: no object Canvas/GameUI/nothing"},
        {"key F12\nkey escape\nkey Nope\n", "line 3: key: there is no key named \"Nope\""},
    };
    for (const Case& c : cases) {
        RunResult run = Run(c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_THAT(run.err, HasSubstr(c.message)) << c.script;
        // The first script carries this check: its "dump" follows the bad line, so a driver that
        // skipped the error and went on would leave a dump here.
        EXPECT_TRUE(run.dumps.empty()) << "nothing after the bad line runs: " << c.script;
    }
}

// A failed expectation ends the run with 1, a script that cannot be carried out with 2, so the two
// can be told apart by the exit code alone.
TEST_F(CurbsideTest, FailedExpectationPrintsTheDumpAndExitsWithOne) {
    RunResult run = Run("frames 2\nexpect stage.win == true\ndump\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("line 2: expectation failed: stage.win is false, expected == true"));
    ASSERT_EQ(run.dumps.size(), 1u) << "the dump of the failure, and nothing of the lines after it";
    // Frame 2 shows that the dump was taken at the failing line, after "frames 2" had run.
    EXPECT_EQ(run.LastDump()["frame"], 2);

    // A path that leads nowhere counts as a failed expectation (1), not as a script error (2).
    RunResult missing = Run("expect cars.3.pos.0 > 1\n");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err, HasSubstr("cars.3.pos.0 is not in the dump"));
}

TEST_F(CurbsideTest, DumpAndExpectReadTheSameState) {
    // Three frames of a sixtieth of a second make 0.05, hence the bounds 0.049 and 0.051. A text
    // to compare with may stand in quotes or bare, even with a space in it.
    RunResult run = Run(R"(
frames 3
expect frame == 3
expect time > 0.049
expect time < 0.051
expect level.label == "LEVEL 1"
expect level.label == LEVEL 1
expect level.label != LEVEL 2
expect level.size.0 == 4
expect stage.start == true
expect currentLevelId == 0
dump
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    const auto& dump = run.dumps[0];
    for (const char* key : {"time", "frame", "stage", "currentLevelId", "actualLevelId", "coins", "touchEnabled",
                            "canReplay", "level", "cars", "obstacles", "log"})
        EXPECT_TRUE(dump.contains(key)) << key;
    EXPECT_FALSE(dump["log"].empty()) << "the start-up logs the level label";
    // No frame runs between the two dumps, so nothing new can be logged for the second.
    EXPECT_TRUE(run.dumps[1]["log"].empty()) << "a dump shows only the lines logged since the last one";
}

TEST_F(CurbsideTest, ClickPressesAShownButtonAndRefusesAHiddenOne) {
    RunResult run = Run(R"(
frames 2
click Canvas/GameUI/devPanel/btnHide
dump
click Canvas/GameUI/devPanel/btnSkip
)");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("line 5: click: Canvas/GameUI/devPanel/btnSkip is not shown"));
    EXPECT_EQ(run.dumps.size(), 1u) << "the click on the shown button went through";
}

TEST_F(CurbsideTest, DeveloperJumpThroughTheEventSystemBuildsTheNextLevel) {
    RunResult run = Run("advance 2\nclick Canvas/GameUI/devPanel/btnNext\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Level ids count from 0 and labels from 1: id 1 is "LEVEL 2".
    EXPECT_EQ(run.LastDump()["currentLevelId"], 1);
    EXPECT_EQ(run.LastDump()["level"]["label"], "LEVEL 2");
}

TEST_F(CurbsideTest, StartLevelAndScreenOptions) {
    RunResult run = Run("frames 2\ndump\n", "--start-level 7 --screen 720x1280 --frame-dt 0.02");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.LastDump()["currentLevelId"], 7);
    EXPECT_EQ(run.LastDump()["actualLevelId"], 7);
    EXPECT_EQ(run.LastDump()["level"]["label"], "LEVEL 8");
    // Two frames of 0.02 each give 0.04.
    EXPECT_NEAR(run.LastDump()["time"].get<double>(), 0.04, 1e-6);

    // This run passes no --start-level and relies on the run above having stored level 7 in the
    // same data folder, so the order of the two matters.
    RunResult later = Run("frames 1\ndump\n");
    EXPECT_EQ(later.LastDump()["currentLevelId"], 7) << "the level is stored in the data folder";

    // 100 is the first id past the range, and "3x" must not be read as 3. The single quotes below
    // keep the empty value as an argument of its own.
    for (const char* bad : {"100", "-1", "x", "3x", ""}) {
        RunResult outOfRange = Run("dump\n", std::string("--start-level '") + bad + "'");
        EXPECT_EQ(outOfRange.exitCode, 2) << bad;
        EXPECT_THAT(outOfRange.err, HasSubstr(std::string("--start-level ") + bad + " is not a level (0 to 99)\n"))
            << outOfRange.err;
    }

    RunResult badScreen = Run("dump\n", "--screen 1080");
    EXPECT_EQ(badScreen.exitCode, 2);
    EXPECT_THAT(badScreen.err, HasSubstr("--screen takes WxH"));

    RunResult badFrameTime = Run("dump\n", "--frame-dt 0");
    EXPECT_EQ(badFrameTime.exitCode, 2);
    EXPECT_THAT(badFrameTime.err, HasSubstr("--frame-dt"));
}

TEST_F(CurbsideTest, BrokenAssetsStopTheStartWithAMessage) {
    // The copy has to come first: the next line overwrites a file under assetsDir. The unnamed
    // stream closes at the end of its statement, so the broken text is on disk before the game
    // starts.
    UseAssetsCopy();
    std::ofstream(assetsDir / "game_config.json") << "{ not json";
    RunResult run = Run("dump\n");
    // 3 is kept apart from the 1 and 2 of scripts: here the game fails before the script's "dump"
    // can run.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_THAT(run.err, HasSubstr("the game cannot start"));
    EXPECT_THAT(run.err, HasSubstr("game_config.json"));
    EXPECT_TRUE(run.dumps.empty());
}
