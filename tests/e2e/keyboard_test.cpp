// Keyboard play through the driver's `key` command: the selection, driving a car exactly as a swipe
// would, the focus of pop-up buttons and Enter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/CurbsideRun.h"

namespace {

// The fourth level (no tutorial), ready to play: cars 0, 1 and 2 facing up at (1.5, 3),
// (2.5, 2.5) and (3.5, 1.5); car 3 facing right at (1, 1.5).
constexpr const char* kFourthLevel = "advance 2\ntap 150 1650\nadvance 1\n";
constexpr const char* kStartOnFourth = "--start-level 3";

// The first level won by the tutorial's moves.
constexpr const char* kWinFirstLevel = R"(
advance 2
tap 150 1650
advance 1
swipe-car 2 -z
advance 1
swipe-car 1 -z
advance 1
swipe-car 0 +z
advance 1.5
)";

} // namespace

TEST_F(CurbsideTest, ArrowsAndTabMoveTheSelectionFromCarToCar) {
    RunResult run = Run(std::string(kFourthLevel) + R"(
expect keyboard.selected == -1
key Up
expect keyboard.selected == 1
key Up
expect keyboard.selected == 0
key Up
expect keyboard.selected == 0
key Down
expect keyboard.selected == 1
key Right
expect keyboard.selected == 2
key Tab
expect keyboard.selected == 3
key Tab
expect keyboard.selected == 0
key Shift+Tab
expect keyboard.selected == 3
)", kStartOnFourth);
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

// Driving with a key is the swipe of a finger that way on the car: the same move count and the
// same cars where they end, for moves along the car's axis, across it, backward and forward.
TEST_F(CurbsideTest, ADriveKeyIsTheSwipeAFingerWouldMakeThatWay) {
    RunResult start = Run(std::string(kFourthLevel) + "dump\n", kStartOnFourth);
    ASSERT_EQ(start.exitCode, 0) << start.err;
    const auto& cars = start.LastDump()["cars"];
    struct Case {
        const char* select; // keys that select the car
        int car;
        const char* key;
        int dx, dy; // the way the key points on the screen
    } cases[] = {
        {"key Up", 1, "S", 0, -1},                    // backward, into the bottom road
        {"key Up", 1, "Shift+Up", 0, 1},              // forward, leaves by the top road
        {"key Up\nkey Up", 0, "W", 0, 1},             // forward
        {"key Up", 1, "D", 1, 0},                     // across its axis
        {"key Up\nkey Tab\nkey Tab", 3, "Shift+Left", -1, 0}, // backward along x, into car 0's way
    };
    for (const Case& c : cases) {
        const std::string after = "\nadvance 1.5\ndump\n";
        RunResult byKey = Run(std::string(kFourthLevel) + c.select + "\nexpect keyboard.selected == " +
                                  std::to_string(c.car) + "\nkey " + c.key + after,
                              kStartOnFourth);
        // The finger on the car's middle, moved the key's swipe length in four steps.
        const double x = cars[c.car]["screen"][0], y = cars[c.car]["screen"][1];
        const std::string swipe = "swipe " + std::to_string(x) + " " + std::to_string(y) + " " +
                                  std::to_string(x + 120 * c.dx) + " " + std::to_string(y + 120 * c.dy) + " 4";
        RunResult bySwipe = Run(std::string(kFourthLevel) + swipe + after, kStartOnFourth);
        ASSERT_EQ(byKey.exitCode, 0) << c.key << ": " << byKey.err << byKey.out;
        ASSERT_EQ(bySwipe.exitCode, 0) << bySwipe.err;
        const auto &key = byKey.LastDump(), &finger = bySwipe.LastDump();
        EXPECT_EQ(key["moves"]["now"], 1) << c.key;
        EXPECT_EQ(key["moves"], finger["moves"]) << c.key;
        ASSERT_EQ(key["cars"].size(), finger["cars"].size()) << c.key;
        for (size_t i = 0; i < key["cars"].size(); ++i)
            EXPECT_EQ(key["cars"][i]["pos"], finger["cars"][i]["pos"]) << c.key << " car " << i;
    }
}

TEST_F(CurbsideTest, NothingIsSelectedOrDrivenBeforeTheGameStarts) {
    RunResult run = Run(R"(
advance 2
key Up
key S
expect keyboard.selected == -1
expect moves.now == 0
expect stage.start == true
key Return
advance 1
expect stage.game == true
)");
    EXPECT_EQ(run.exitCode, 0) << "Enter starts the game, as the first tap: " << run.err << run.out;
}

TEST_F(CurbsideTest, EnterPressesTheFocusedButtonOfAPopup) {
    RunResult run = Run(std::string(kWinFirstLevel) + R"(
expect panels.WinPanel == true
expect keyboard.focus == "Canvas/WinPanel/frame/btnDoubleReward"
key Right
expect keyboard.focus == "Canvas/WinPanel/frame/btnClose"
key Right
expect keyboard.focus == "Canvas/WinPanel/frame/btnDoubleReward"
key Left
key Return
advance 3
expect panels.WinPanel == false
expect coins == 10
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_TRUE(run.LastDump()["keyboard"]["focus"].is_null()) << "no pop-up, no focus";
}

// For players W drives the selected car; only developers (--dev) reset their record with it.
TEST_F(CurbsideTest, KeyWResetsTheRecordOnlyForDevelopers) {
    if (!std::getenv("DISPLAY")) {
        if (std::getenv("CURBSIDE_REQUIRE_GL")) FAIL() << "no display for the game window";
        GTEST_SKIP() << "no display for the game window";
    }
    const std::string inWindow = "--screen 270x480 --script " + (root / "script.txt").string();
    for (bool developer : {false, true}) {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "UserData.json") << R"({"magnetNum":3})";
        RunResult run = Run("frames 2\nkey W\nframes 2\ndump\n", inWindow + (developer ? " --dev" : ""), false);
        ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
        EXPECT_EQ(run.LastDump()["userData"]["magnetNum"], developer ? 0 : 3) << (developer ? "--dev" : "player");
    }
}

// Escape: the settings pop-up as a pause screen. The game's time stops once it stands open and
// runs again when it closes, by Escape or by its own button.
TEST_F(CurbsideTest, EscapeOpensTheSettingsAsAPauseScreen) {
    RunResult run = Run(std::string(kFourthLevel) + R"(
key Escape
advance 0.5
expect panels.SettingPanel == true
expect keyboard.pauseScreen == true
expect keyboard.timeScale == 0
dump
advance 2
dump
key Escape
advance 0.5
expect panels.SettingPanel == false
expect keyboard.timeScale == 1
key Escape
advance 0.5
click Canvas/SettingPanel/frame/btnClose
advance 0.5
expect panels.SettingPanel == false
expect keyboard.pauseScreen == false
dump
)", kStartOnFourth);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["time"], run.dumps[1]["time"]) << "no game time passes behind the pause screen";
    EXPECT_GT(run.dumps[2]["time"].get<double>(), run.dumps[1]["time"].get<double>());
    EXPECT_EQ(run.dumps[2]["keyboard"]["timeScale"], 1);
}

// Escape leaves the store and the challenge screen as their back buttons do, and the lot takes
// the keys again; over the coin offer that stands on the store it does nothing.
TEST_F(CurbsideTest, EscapeLeavesTheFullScreensAsTheirBackButtons) {
    struct Case {
        const char* screen;
        const char* open;
        const char* back;
        const char* section;
        const char* shown; // the section's entry that tells the screen stands
    };
    const Case cases[] = {
        {"the store", "click Canvas/GameUI/btnShop\n", "Canvas/StorePanel/btnBack", "store", "shown"},
        {"the challenge screen", "click Canvas/GamePanel/btnChallenge\n", "Canvas/ChallengePanel/top/btnBack", "challenge",
         "screen.shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const std::string open = std::string(kFourthLevel) + c.open + "frames 2\nexpect " + c.section + "." + c.shown + " == true\n";
        const std::string after =
            std::string("advance 1\nexpect ") + c.section + "." + c.shown + " == false\ndump\nkey Up\ndump\n";
        // Each run starts from a new player.
        auto fresh = [&](const std::string& script) {
            std::filesystem::remove_all(dataDir);
            return Run(script, kStartOnFourth);
        };
        RunResult escaped = fresh(open + "key Escape\n" + after);
        RunResult pressed = fresh(open + "click " + c.back + "\n" + after);
        ASSERT_EQ(escaped.exitCode, 0) << escaped.err << escaped.out;
        ASSERT_EQ(pressed.exitCode, 0) << pressed.err << pressed.out;
        ASSERT_EQ(escaped.dumps.size(), 2u);
        ASSERT_EQ(pressed.dumps.size(), 2u);
        const auto& left = escaped.dumps[0];
        for (const char* section : {"panels", "gameType", "gameScreen", c.section, "stage", "currentLevelId"})
            EXPECT_EQ(left[section], pressed.dumps[0][section]) << section;
        EXPECT_TRUE(left["keyboard"]["focus"].is_null());
        EXPECT_NE(escaped.dumps[1]["keyboard"]["selected"], -1) << "the lot takes the keys again";
    }

    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "preferences.json") << R"({"settings_CoinsCountID": 0})";
    RunResult offer = Run(std::string(kFourthLevel) + R"(
click Canvas/GameUI/btnShop
frames 2
click Canvas/StorePanel/btnRandomGet
advance 0.5
expect panels.GetCoinPanel == true
key Escape
advance 0.5
expect panels.GetCoinPanel == true
expect store.shown == true
)", kStartOnFourth);
    EXPECT_EQ(offer.exitCode, 0) << offer.err << offer.out;
}

// Over the store the keys work its buttons, never the cars under it: no selection, no drive.
TEST_F(CurbsideTest, TheKeysWorkTheStoreNotTheLotUnderIt) {
    RunResult run = Run(std::string(kFourthLevel) + R"(
click Canvas/GameUI/btnShop
frames 2
expect store.shown == true
key Up
key W
key Shift+Up
key Tab
key D
expect keyboard.selected == -1
expect moves.now == 0
dump
)", kStartOnFourth);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const auto& focus = run.LastDump()["keyboard"]["focus"];
    ASSERT_TRUE(focus.is_string());
    EXPECT_EQ(focus.get<std::string>().rfind("Canvas/StorePanel/", 0), 0u) << focus;
    EXPECT_TRUE(run.LastDump()["keyboard"]["focusRect"].is_array());
}

// The room takes the keys as the other screens do: Tab goes round its buttons and the icons over
// its places, Enter presses the focused one (an icon opens the choice window, whose buttons then
// take the focus), the sleeping lot is left alone, and Escape leaves the room as its back button
// does, the choice under way given up.
TEST_F(CurbsideTest, TheKeysWorkTheRoomAndEscapeLeavesIt) {
    const std::string openRoom = "advance 2.5\ntap 150 1650\nadvance 2.5\nclick Canvas/GamePanel/btnRoom\nframes 3\n";
    std::string tabs;
    for (int i = 0; i < 12; ++i) tabs += "key Tab\ndump\n";
    RunResult round = Run(openRoom + "dump\n" + tabs, "--start-level 6");
    ASSERT_EQ(round.exitCode, 0) << round.err << round.out;
    ASSERT_EQ(round.dumps.size(), 13u);
    EXPECT_EQ(round.dumps[0]["decoration"]["view"], "decorate");
    int toIcon = -1;
    for (size_t i = 0; i < round.dumps.size(); ++i) {
        const auto& focus = round.dumps[i]["keyboard"]["focus"];
        ASSERT_TRUE(focus.is_string()) << "dump " << i;
        const std::string path = focus;
        EXPECT_TRUE(path.rfind("Canvas/DecoratePanel/", 0) == 0 || path.rfind("Decorate/Room/", 0) == 0) << path;
        EXPECT_EQ(path.find("DecorateWindow"), std::string::npos) << "the closed window's buttons are left out";
        if (toIcon < 0 && path.find("/btnIcon") != std::string::npos) toIcon = static_cast<int>(i);
    }
    ASSERT_GE(toIcon, 1) << "an icon over a place takes the focus";

    std::string script = openRoom;
    for (int i = 0; i < toIcon; ++i) script += "key Tab\n";
    script += R"(
key W
key Shift+Left
expect keyboard.selected == -1
expect moves.now == 0
key Return
advance 0.5
expect decoration.window.open == true
dump
key Tab
key Return
advance 0.5
dump
key Escape
frames 3
expect decoration.view == game
dump
)";
    RunResult run = Run(script, "--start-level 6");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 3u);
    const std::string inWindow = run.dumps[0]["keyboard"]["focus"];
    EXPECT_EQ(inWindow.rfind("Canvas/DecoratePanel/DecorateWindow/frame/", 0), 0u) << inWindow;
    const int place = run.dumps[0]["room"]["selected"];
    EXPECT_EQ(run.dumps[1]["room"]["tried"], 1) << "Enter on the second tile tries its variant";
    const auto& left = run.dumps[2];
    EXPECT_FALSE(left["decoration"]["window"]["open"]);
    EXPECT_EQ(left["room"]["places"][place]["shown"], left["room"]["places"][place]["chosen"]) << "the choice given up";
    EXPECT_TRUE(left["keyboard"]["focus"].is_null());
}
