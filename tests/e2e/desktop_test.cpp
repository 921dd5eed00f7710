// The game as a desktop program: the installed-style options, the pause when the window loses the
// focus, F11 and the window remembered between runs, the log file. Window cases run the real
// binary in its window (scripts/test gives them a virtual display).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/e2e/CurbsideRun.h"
#include "tests/rules/TestLevels.h"
#include "tests/support/FileDamage.h"

namespace {

bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// scripts/test (CURBSIDE_REQUIRE_GL) always has a display: there a missing one is a failure.
#define REQUIRE_DISPLAY()                                                             \
    if (!HaveDisplay()) {                                                             \
        if (std::getenv("CURBSIDE_REQUIRE_GL")) FAIL() << "no display for the game window"; \
        GTEST_SKIP() << "no display for the game window";                             \
    }

// The first level with a car under way: car 1 drives up towards car 0, which it will bump.
constexpr const char* kCarUnderWay = R"(
advance 2
tap 150 1650
advance 1
swipe-car 1 +z
frames 1
dump
)";

} // namespace

TEST_F(CurbsideTest, LostFocusFreezesTheGameUntilItComesBack) {
    // Free play on level 1: its tutorial would take only the swipes it names.
    UseAssetsCopy();
    rules_levels::DropTutorials(assetsDir);
    RunResult run = Run(std::string(kCarUnderWay) + R"(
focus lost
advance 3
dump
focus gained
advance 3
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    const auto& underWay = run.dumps[0];
    const auto& paused = run.dumps[1];
    const auto& resumed = run.dumps[2];
    ASSERT_TRUE(underWay["cars"][1]["isMoving"]);
    EXPECT_TRUE(paused["paused"]);
    EXPECT_EQ(paused["time"], underWay["time"]) << "game time stands while away";
    EXPECT_EQ(paused["cars"][1]["pos"], underWay["cars"][1]["pos"]) << "the driving car waits";
    EXPECT_TRUE(paused["cars"][1]["isMoving"]);
    EXPECT_FALSE(resumed["paused"]);
    EXPECT_GT(resumed["time"].get<double>(), paused["time"].get<double>());
    EXPECT_FALSE(resumed["cars"][1]["isMoving"]) << "the car drove on, bumped and stopped";
    EXPECT_EQ(resumed["cars"][1]["pos"], nlohmann::json::array({1.5, 0, 2}));
}

TEST_F(CurbsideTest, FocusTakesLostOrGained) {
    RunResult run = Run("focus away\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("line 1: focus takes lost or gained"), std::string::npos) << run.err;
}

TEST_F(CurbsideTest, VersionAndHelpNameTheGame) {
    RunResult version = Run("", "--version", false);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("curbside ", 0), 0u) << version.out;
    RunResult help = Run("", "--help", false);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--script", "--data-dir", "--assets", "--screen", "--start-level",
                               "--screenshot", "--autoplay", "--dev", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_NE(help.out.find("README.md"), std::string::npos);
}

// The window's libraries come with the window module, which a headless run does not open; the
// names of keys are the module's, so a key command opens it. The dynamic loader lists every file
// it maps under LD_DEBUG=files.
TEST_F(CurbsideTest, AHeadlessRunLoadsTheWindowModuleOnlyForWhatNeedsIt) {
    environment = "env LD_DEBUG=files";
    RunResult plain = Run("frames 1\n");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_NE(plain.err.find("libstdc++"), std::string::npos) << "the loader's list is there";
    for (const char* library : {"libcurbside-window", "libSDL2", "libepoxy", "libopenal", "libfreetype", "libX11"})
        EXPECT_EQ(plain.err.find(library), std::string::npos) << library;
    RunResult keyed = Run("key A\nframes 1\n");
    ASSERT_EQ(keyed.exitCode, 0) << keyed.err;
    EXPECT_NE(keyed.err.find("libcurbside-window.so"), std::string::npos);
    EXPECT_NE(keyed.err.find("libSDL2"), std::string::npos);
}

TEST_F(CurbsideTest, WindowFullscreenWithF11IsRememberedForTheNextRun) {
    REQUIRE_DISPLAY();
    RunResult first = Run(R"(
frames 2
expect window.fullscreen == false
key F11
frames 2
dump
)", "--script " + (root / "script.txt").string(), false);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto& full = first.LastDump();
    EXPECT_TRUE(full["window"]["fullscreen"]);
    EXPECT_GT(full["window"]["size"][0].get<int>(), 540) << "the frame fills the screen";
    EXPECT_EQ(full["window"]["windowed"], nlohmann::json::array({540, 960})) << "the window to return to";

    RunResult second = Run(R"(
frames 2
expect window.fullscreen == true
key F11
frames 2
expect window.fullscreen == false
expect window.size.0 == 540
)", "--script " + (root / "script.txt").string(), false);
    EXPECT_EQ(second.exitCode, 0) << second.err << second.out;
}

TEST_F(CurbsideTest, WindowOpensWhereItWasAndADamagedRecordIsSetAside) {
    REQUIRE_DISPLAY();
    std::filesystem::create_directories(dataDir);
    const std::string script = "--script " + (root / "script.txt").string();
    std::ofstream(dataDir / "window.json") << R"({"x": 40, "y": 30, "width": 600, "height": 800})";
    RunResult kept = Run("frames 2\nexpect window.size.0 == 600\nexpect window.size.1 == 800\n", script, false);
    EXPECT_EQ(kept.exitCode, 0) << kept.err << kept.out;

    RunResult asked = Run("frames 2\nexpect window.size.0 == 480\n", script + " --screen 480x900", false);
    EXPECT_EQ(asked.exitCode, 0) << "--screen wins over the remembered size: " << asked.err << asked.out;

    for (const char* damaged : {R"({"width": "big", "height": 800})", "[1, 2", R"({"width": 1e400, "height": 1})"}) {
        std::ofstream(dataDir / "window.json") << damaged;
        RunResult run = Run("frames 2\nexpect window.size.0 == 540\n", script, false);
        EXPECT_EQ(run.exitCode, 0) << damaged << ": " << run.err << run.out;
        EXPECT_EQ(Read(dataDir / "window.json.bad"), damaged);
        EXPECT_NE(run.err.find("kept aside"), std::string::npos) << run.err;
    }
    std::ofstream(dataDir / "window.json") << R"({"width": 100, "height": 1000})";
    RunResult clamped = Run("frames 2\ndump\n", script, false);
    ASSERT_EQ(clamped.exitCode, 0) << clamped.err;
    EXPECT_EQ(clamped.LastDump()["window"]["windowed"], nlohmann::json::array({240, 1000})) << "no window too small to play";
}

// The files only the windowed game reads, damaged every way of the bad-file table: the window
// record is kept aside and the default window opens (the rest of the record with a mistyped
// position; a folder in its place is said to be unwritable); a folder in place of the log file
// or a log grown huge never stops the game.
TEST_F(CurbsideTest, EveryDamageOfTheWindowRecordOrTheLogFileIsSurvived) {
    REQUIRE_DISPLAY();
    const std::string script = "--script " + (root / "script.txt").string();
    const std::filesystem::path record = dataDir / "window.json", log = dataDir / "curbside.log";
    for (const FileDamage& damage : file_damage::All()) {
        SCOPED_TRACE(std::string("window.json, ") + damage.name);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        const file_damage::DamagedFile damaged(damage, record,
                                               R"({"x": 40, "y": 30, "width": 600, "height": 800, "fullscreen": false})");
        const std::string& bad = damaged.Bad();
        // Only the position is mistyped by "wrong types": the size stored with it is still used.
        const bool restUsed = std::string(damage.name) == "wrong types";
        RunResult run = Run(std::string("frames 2\nexpect window.size.0 == ") + (restUsed ? "600" : "540") + "\n", script, false);
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        if (damage.folder) {
            EXPECT_NE(run.err.find("Cannot write " + record.string()), std::string::npos) << run.err;
            continue;
        }
        EXPECT_EQ(Read(record.string() + ".bad"), bad) << "kept aside byte for byte";
        EXPECT_NE(run.err.find("window.json"), std::string::npos) << run.err;
    }

    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(log);
    RunResult folder = Run("frames 2\n", script, false);
    EXPECT_EQ(folder.exitCode, 0) << folder.err;
    EXPECT_NE(folder.err.find("the log cannot be written to " + log.string()), std::string::npos) << folder.err;

    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    std::ofstream(log) << std::string(50 << 20, 'x');
    RunResult huge = Run("frames 2\n", script, false);
    EXPECT_EQ(huge.exitCode, 0) << huge.err;
    EXPECT_LT(std::filesystem::file_size(log), 1u << 20) << "the old log was moved aside";
    EXPECT_EQ(std::filesystem::file_size(log.string() + ".1"), 50u << 20);
}

TEST_F(CurbsideTest, TheWindowedGameLogsToAFileInThePlayersFolder) {
    REQUIRE_DISPLAY();
    RunResult run = Run("advance 2\ntap 40 400\nframes 2\n",
                        "--screen 270x480 --script " + (root / "script.txt").string(), false);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string log = Read(dataDir / "curbside.log");
    EXPECT_NE(log.find("[info] LEVEL 1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[info] 开始游戏\n"), std::string::npos) << "the game's own texts stay as written";
    // Every line starts with the local date and time.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.size() > 20 && line[4] == '-' && line[10] == ' ' && line[13] == ':', true) << line;
}

// The window comes onto the screen with its first frame, not while the scene is being built: it
// never stands there unpainted.
TEST_F(CurbsideTest, TheWindowComesUpWithItsFirstFrame) {
    REQUIRE_DISPLAY();
    RunResult run = Run("dump\nframes 1\ndump\n", "--screen 540x960 --script " + (root / "script.txt").string(), false);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_FALSE(run.dumps[0]["window"]["shown"]) << "the scene is built, nothing drawn yet";
    EXPECT_TRUE(run.dumps[1]["window"]["shown"]);
}

TEST_F(CurbsideTest, EscapeInTheWindowPausesBehindTheSettings) {
    REQUIRE_DISPLAY();
    RunResult run = Run(R"(
advance 2
tap 75 825
advance 1
key Escape
advance 0.3
expect panels.SettingPanel == true
expect keyboard.timeScale == 0
key Escape
advance 0.3
expect panels.SettingPanel == false
expect keyboard.timeScale == 1
)", "--screen 540x960 --script " + (root / "script.txt").string(), false);
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

TEST_F(CurbsideTest, ALostFocusPausesTheGameInTheWindow) {
    REQUIRE_DISPLAY();
    RunResult run = Run(R"(
advance 2
tap 75 825
advance 1
focus lost
frames 1
dump
advance 1
dump
focus gained
advance 0.5
dump
)", "--screen 540x960 --script " + (root / "script.txt").string(), false);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_TRUE(run.dumps[1]["paused"]);
    EXPECT_EQ(run.dumps[0]["time"], run.dumps[1]["time"]) << "the window's frames go on, the game's time does not";
    EXPECT_GT(run.dumps[2]["time"].get<double>(), run.dumps[1]["time"].get<double>());
}
