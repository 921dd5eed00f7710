// The challenges as a player meets them, through the real binary and real pointer events: the
// challenge screen's entries and their gating, passes and best scores kept across runs, the
// frontier at the end of a list, the lives that gate and pay for a challenge, the extra-life
// offer, and the moves between the main levels and the challenges with their waits.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/CurbsideRun.h"

using testing::HasSubstr;

namespace {

const std::string kEntries = "Canvas/ChallengePanel/levelScroll/content/LevelItem";

std::string PlayEntry(int index) { return "click " + kEntries + std::to_string(index) + "/btnPlay\n"; }

// The start screen, then the game screen's challenge button.
const std::string kOpenScreen = R"(
advance 3
click Canvas/GamePanel/btnChallenge
frames 2
)";

// The easy challenge level (main level 1: three cars) won in three moves, and the reward collected.
const std::string kWinEasyLevel = R"(
advance 3
swipe-car 0 +z
advance 1
swipe-car 0 +z
advance 1
swipe-car 0 -z
advance 2.5
expect panels.WinPanel == true
expect texts.winCoin == "+50"
)";
const std::string kCollect = "click Canvas/WinPanel/frame/btnClose\nadvance 1\n";

class ChallengeFlowTest : public CurbsideTest {
protected:
    void SetUp() override {
        CurbsideTest::SetUp();
        UseAssetsCopy();
        std::ofstream(assetsDir / "tutorial.json") << R"({"tutorials": []})";
        UseEasyChallenges(10);
    }

    // Every level of both challenge lists becomes the first main level with that move budget.
    void UseEasyChallenges(int moves) {
        nlohmann::json level = nlohmann::json::parse(std::ifstream(assetsDir / "levels" / "main.json"))["levels"][0];
        level["maxMoveNum"] = moves;
        const nlohmann::json list{{"levels", nlohmann::json::array()}};
        nlohmann::json levels = list;
        for (int i = 0; i < 30; ++i) levels["levels"].push_back(level);
        for (const char* file : {"normal.json", "hard.json"}) std::ofstream(assetsDir / "levels" / file) << levels.dump();
    }

    // The player's main level, and their record's fields over the defaults.
    void StorePlayer(int level, const nlohmann::json& userData = nlohmann::json::object()) {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "preferences.json")
            << nlohmann::json{{"settings_CurrentLevelID", level}, {"settings_ActualLevelID", level}}.dump();
        if (!userData.empty()) std::ofstream(dataDir / "UserData.json") << userData.dump();
    }

    // The shipped first-start record with entries [0, passedUpTo) of each list passed.
    void StorePassedRecord(int passedUpTo) {
        nlohmann::json record = nlohmann::json::parse(std::ifstream(assetsDir / "Challenge" / "ChallengeData.json"));
        for (const char* list : {"normalList", "hardList"})
            for (int i = 0; i < passedUpTo; ++i) {
                nlohmann::json& entry = record[list][static_cast<size_t>(i)];
                entry["isUnLock"] = entry["isPlay"] = entry["isPass"] = true;
                entry["bestScores"] = 1;
            }
        std::ofstream(dataDir / "ChallengeData.json") << record.dump();
    }

    // A new player folder and assets copy, for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }

    nlohmann::json SavedRecord() const {
        return nlohmann::json::parse(std::ifstream(dataDir / "ChallengeData.json"), nullptr, false);
    }
};

} // namespace

// The best is the most moves left at any pass, and it is what the entry shows; the record
// survives each run. Only the first pass of the frontier entry moves the frontier on.
TEST_F(ChallengeFlowTest, APassShowsItsBestMovesLeftKeptAcrossRuns) {
    StorePlayer(11);
    struct Pass {
        int budget;
        const char* button;
        int coins;
        const char* shown;
    } passes[] = {{10, "btnClose", 50, "7 moves left"},
                  {6, "btnDoubleReward", 150, "7 moves left"},
                  {15, "btnClose", 200, "12 moves left"}};
    for (const Pass& pass : passes) {
        UseEasyChallenges(pass.budget);
        const RunResult run = Run(kOpenScreen + PlayEntry(0) + kWinEasyLevel + "click Canvas/WinPanel/frame/" +
                                  pass.button + "\nadvance 1\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << pass.budget << run.err << run.out;
        const nlohmann::json& dump = run.LastDump();
        EXPECT_TRUE(dump["challenge"]["screen"]["shown"]) << "the win opens the challenge screen";
        EXPECT_EQ(dump["challenge"]["screen"]["entries"][0]["face"], "UnLockPass");
        EXPECT_EQ(dump["challenge"]["screen"]["entries"][0]["text"], pass.shown) << pass.budget;
        EXPECT_EQ(dump["coins"], pass.coins) << pass.button;
        EXPECT_EQ(dump["challenge"]["frontiers"]["normal"], 1);
        EXPECT_EQ(dump["stage"]["start"], false);
        EXPECT_EQ(dump["level"]["label"], "Challenge 1") << "the won lot stays until the player chooses";
    }
}

// Passing the frontier entry 28 moves the frontier to 29, which opens the last entry; passing
// that one leaves the frontier where it is.
TEST_F(ChallengeFlowTest, TheFrontierStopsAtTheLastEntryOfEachList) {
    for (const char* tab : {"Normal", "Hard"}) {
        Fresh();
        const std::string list = tab == std::string("Hard") ? "hard" : "normal";
        StorePlayer(99, {{"nowNormalLevelIndex", 28}, {"nowHardLevelIndex", 28}});
        StorePassedRecord(28);
        // click-entry picks the tab and turns the wheel down to the entry, the last row of the list.
        const std::string entry = "click-entry " + list + " ";
        const RunResult run = Run(kOpenScreen + "expect challenge.screen.entries.29.face == \"Lock\"\n" + entry + "28\n" +
                                  kWinEasyLevel + kCollect + "expect challenge.frontiers." + list + " == 29\n" +
                                  "expect challenge.screen.tab == \"" + tab + "\"\n" +
                                  "expect challenge.screen.entries.29.face == \"UnLockNotPlay\"\n" + entry + "29\n" +
                                  "advance 2.5\n" + kWinEasyLevel + kCollect + "dump\n");
        ASSERT_EQ(run.exitCode, 0) << tab << run.err << run.out;
        const nlohmann::json& dump = run.LastDump();
        EXPECT_EQ(dump["challenge"]["frontiers"][list], 29) << tab;
        EXPECT_EQ(dump["challenge"]["frontiers"][list == "hard" ? "normal" : "hard"], 28) << "the other list keeps its own";
        EXPECT_EQ(dump["challenge"][list][29]["state"], "UnLockPass") << tab;
        EXPECT_EQ(SavedRecord()[list + "List"][29]["isPass"], true) << tab;
    }
}

// An entry shows "Require level " until the main progression reaches its level, and its play
// button cannot be pressed; once reached it still waits for the entry before it to be passed.
// The level is named as the game screen names it: main level id 12 is "LEVEL 13", and an entry
// that unlocks at id 13 asks for level 14.
TEST_F(ChallengeFlowTest, AnEntryIsLockedUntilItsLevelIsReachedAndTheOneBeforeIsPassed) {
    struct Case {
        int mainLevel, passed, entry;
        const char* face;
        const char* text;
    } cases[] = {{9, 0, 0, "Lock", "Require level 11"},  {10, 0, 0, "UnLockNotPlay", ""},
                 {12, 1, 1, "Lock", "Require level 14"}, {13, 1, 1, "UnLockNotPlay", ""},
                 {20, 1, 2, "Lock", ""},                 {20, 1, 29, "Lock", "Require level 98"}};
    for (const Case& c : cases) {
        Fresh();
        StorePlayer(c.mainLevel, {{"nowNormalLevelIndex", c.passed}});
        StorePassedRecord(c.passed);
        const std::string at = "challenge.screen.entries." + std::to_string(c.entry);
        const RunResult run = Run(kOpenScreen + "expect " + at + ".face == \"" + c.face + "\"\nexpect " + at +
                                  ".text == \"" + c.text + "\"\n");
        EXPECT_EQ(run.exitCode, 0) << c.mainLevel << " " << c.entry << run.err << run.out;
        if (std::string(c.face) == "Lock" && c.entry < 3) {
            const RunResult press = Run(kOpenScreen + PlayEntry(c.entry));
            EXPECT_EQ(press.exitCode, 2) << "a locked entry takes no press";
            EXPECT_THAT(press.err, HasSubstr("does not get the press")) << press.err;
        }
    }
}

TEST_F(ChallengeFlowTest, WithNoLifeLeftAnEntryOpensTheOfferAndItsLifeStartsTheLevel) {
    StorePlayer(11, {{"liveNum", 0}, {"maxliveNum", 5}, {"lastLiveRefreshTime", "12/24/2026 10:00:00"}});
    const RunResult run = Run("clock-set 12/24/2026 10:10:00\n" + kOpenScreen + "expect challenge.screen.lives == \"0/5\"\n" +
                              PlayEntry(0) + R"(
advance 0.5
expect challenge.screen.offerShown == true
expect challenge.mode == "Normal"
expect level.label == "LEVEL 12"
click Canvas/GetLivePanel/frame/btnGetLive
advance 0.5
expect challenge.screen.offerShown == false
expect challenge.screen.lives == "1/5"
expect lives.count == 1
)" + PlayEntry(0) + R"(
frames 1
expect challenge.mode == "Challenge"
expect level.label == "Challenge 1"
expect lives.count == 1
)");
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

TEST_F(ChallengeFlowTest, TheOfferGivesALifeBeyondTheCapWithNoCountdown) {
    StorePlayer(11);
    const RunResult run = Run(kOpenScreen + R"(
click Canvas/ChallengePanel/top/lives/btnAddLive
advance 0.5
expect challenge.screen.offerShown == true
click Canvas/GetLivePanel/frame/btnGetLive
advance 0.5
expect challenge.screen.lives == "6/5"
expect challenge.screen.time == ""
expect lives.count == 6
expect lives.countdown == ""
click Canvas/ChallengePanel/top/lives/btnAddLive
advance 0.5
click Canvas/GetLivePanel/frame/btnClose
advance 0.5
expect challenge.screen.offerShown == false
expect lives.count == 6
)");
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

// Leaving a challenge level through the game screen's back button costs a life; the refill clock
// starts only when the lives were full. The entry shows as played and not passed.
TEST_F(ChallengeFlowTest, BackFromAChallengeLevelCostsALifeAndStartsTheClockFromFullOnly) {
    struct Case {
        int lives, left;
        const char* clockAfter;
        const char* countdown;
    } cases[] = {{5, 4, "12/24/2026 10:00:00", "30:00"}, {3, 2, "12/24/2026 09:50:00", "20:00"}};
    for (const Case& c : cases) {
        Fresh();
        StorePlayer(11, {{"liveNum", c.lives}, {"maxliveNum", 5}, {"lastLiveRefreshTime", "12/24/2026 09:50:00"}});
        const RunResult run = Run("clock-set 12/24/2026 10:00:00\n" + kOpenScreen + PlayEntry(0) + R"(
advance 3
click Canvas/GamePanel/btnBack
frames 2
dump
)");
        ASSERT_EQ(run.exitCode, 0) << c.lives << run.err << run.out;
        const nlohmann::json& dump = run.LastDump();
        EXPECT_EQ(dump["lives"]["count"], c.left);
        EXPECT_EQ(dump["userData"]["lastLiveRefreshTime"], c.clockAfter) << c.lives;
        EXPECT_EQ(dump["challenge"]["screen"]["shown"], true);
        EXPECT_EQ(dump["challenge"]["screen"]["time"], c.countdown) << c.lives;
        EXPECT_EQ(dump["challenge"]["screen"]["entries"][0]["face"], "UnLockFail");
        EXPECT_EQ(SavedRecord()["normalList"][0]["isPlay"], true) << "the played mark is kept";
        EXPECT_EQ(dump["challenge"]["mode"], "Challenge") << "the screen decides what comes next";
    }
}

// From the start screen nothing is on the lot: the challenge level is built in the same frame.
TEST_F(ChallengeFlowTest, FromTheStartScreenTheChallengeLevelComesAtOnce) {
    StorePlayer(11);
    const RunResult run = Run(kOpenScreen + R"(
expect stage.start == true
)" + PlayEntry(0) + R"(
expect level.label == "Challenge 1"
expect stage.start == false
expect challenge.changingMode == false
expect challenge.screen.shown == false
expect gameScreen.layout == "Challenge"
)");
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

// From main level 22 (eight cars, one obstacle) a hard entry waits for the lot to clear:
// 0.03 s x 8 + 0.7 s + 1.3 s = 2.24 s, with the screen hidden and input off meanwhile.
TEST_F(ChallengeFlowTest, FromAMainLevelTheChallengeLevelWaitsForTheLotToClear) {
    StorePlayer(21);
    const RunResult run = Run(R"(
advance 3
tap 540 1000
advance 3
expect stage.game == true
click Canvas/GamePanel/btnChallenge
frames 2
click Canvas/ChallengePanel/top/btnHard
frames 1
)" + PlayEntry(0) + R"(
advance 2.2
expect level.label == "LEVEL 22"
expect challenge.changingMode == true
expect challenge.screen.shown == false
expect touchEnabled == false
expect canClickBtn == false
expect carsShown == 0
advance 0.1
expect level.label == "Challenge 1"
expect challenge.current.list == "Hard"
expect challenge.changingMode == false
)");
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

// Back to the main sequence from a challenge: the main level left half-played is built again
// from its start, its move counter fresh, the level counter unchanged.
TEST_F(ChallengeFlowTest, BackRebuildsTheHalfPlayedMainLevelFromItsStart) {
    StorePlayer(12);
    const RunResult start = Run("advance 3\ntap 540 1000\nadvance 3\ndump\n");
    ASSERT_EQ(start.exitCode, 0) << start.err;
    const int cars = start.LastDump()["level"]["cars"];
    const RunResult run = Run(R"(
advance 3
tap 540 1000
advance 3
swipe-car 0 +x
advance 2
expect moves.now == 1
click Canvas/GamePanel/btnChallenge
frames 2
)" + PlayEntry(0) + R"(
advance 4
expect level.label == "Challenge 1"
click Canvas/GamePanel/btnBack
frames 2
click Canvas/ChallengePanel/top/btnBack
frames 1
expect challenge.mode == "Normal"
expect gameScreen.layout == "Normal"
advance 5
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const nlohmann::json& dump = run.LastDump();
    EXPECT_EQ(dump["level"]["label"], "LEVEL 13");
    EXPECT_EQ(dump["currentLevelId"], 12);
    EXPECT_EQ(dump["moves"]["now"], 0) << "the counters start again";
    EXPECT_EQ(dump["cars"].size(), static_cast<size_t>(cars)) << "every car of the level is back";
    EXPECT_EQ(dump["carsShown"], cars);
    EXPECT_EQ(dump["stage"]["game"], true);
}

// The list fits the screen and scrolls by the finger and the wheel, never past its ends; a drag
// that starts on an entry's play button moves the list and plays nothing, though the button moves
// along under the finger and the release lands on it.
TEST_F(ChallengeFlowTest, TheListScrollsByDragAndWheelAndADragPlaysNothing) {
    StorePlayer(11);
    const RunResult run = Run(kOpenScreen + R"(
expect challenge.screen.scroll.offset == 0
expect challenge.screen.scroll.max > 1000
scroll 540 1000 -2
expect challenge.screen.scroll.offset == 240
scroll 540 1000 5
expect challenge.screen.scroll.offset == 0
swipe 230 1200 230 1350 6
expect challenge.screen.scroll.offset == 150
expect challenge.mode == "Normal"
expect challenge.screen.shown == true
swipe 540 100 540 1900 6
swipe 540 100 540 1900 6
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const nlohmann::json& scroll = run.LastDump()["challenge"]["screen"]["scroll"];
    EXPECT_EQ(scroll["offset"], scroll["max"]) << "the list stops at its last row";
}

// From main level 10 the first opening of the challenge screen points at the first entry until a
// button is pressed, and the first challenge level ready points at its moves with a tip; each
// once per installation. Below level 10 neither shows.
TEST_F(ChallengeFlowTest, TheChallengeFingersShowOnceFromMainLevelTen) {
    struct Case {
        int mainLevel;
        bool shown;
    } cases[] = {{9, false}, {10, true}};
    for (const Case& c : cases) {
        Fresh();
        StorePlayer(c.mainLevel);
        StorePassedRecord(1);
        const std::string expectFinger = c.shown ? "fingerChallengePanel" : "";
        const RunResult first = Run(kOpenScreen + R"(
dump
click Canvas/ChallengePanel/top/btnHard
frames 1
dump
click Canvas/ChallengePanel/top/btnNormal
frames 1
)" + PlayEntry(0) + R"(
advance 3
dump
)");
        ASSERT_EQ(first.exitCode, 0) << c.mainLevel << first.err << first.out;
        ASSERT_EQ(first.dumps.size(), 3u);
        const nlohmann::json& opened = first.dumps[0]["fingers"];
        if (c.shown) {
            ASSERT_EQ(opened.size(), 1u) << opened;
            EXPECT_EQ(opened[0]["name"], "fingerChallengePanel");
            EXPECT_EQ(opened[0]["parent"], "LevelItem0");
            EXPECT_EQ(opened[0]["type"], "ButtonClick");
        } else {
            EXPECT_TRUE(opened.empty()) << opened;
        }
        EXPECT_TRUE(first.dumps[1]["fingers"].empty()) << "a tab's press takes the finger away";
        const nlohmann::json& ready = first.dumps[2];
        EXPECT_EQ(!ready["fingers"].empty() && ready["fingers"][0]["name"] == "fingerChallengeMoves", c.shown) << ready["fingers"];
        EXPECT_EQ(ready["objective"]["tip"]["shown"], c.shown);
        if (c.shown) {
            EXPECT_EQ(ready["objective"]["tip"]["text"], "You only have <color=#FDFD00>40</color> moves,use it wisely!");
        }

        // The same player again: the flags are set.
        const RunResult again = Run(kOpenScreen + "dump\n" + PlayEntry(0) + "advance 3\ndump\n");
        ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_TRUE(again.dumps[0]["fingers"].empty()) << again.dumps[0]["fingers"];
        EXPECT_TRUE(again.dumps[1]["fingers"].empty()) << again.dumps[1]["fingers"];
    }
}

// The game screen's notice on the challenge button shows from main level 10 while a challenge
// waits to be played: an entry unlocked and not passed, or one the next opening unlocks.
TEST_F(ChallengeFlowTest, TheChallengeNoticeShowsWhileAChallengeWaits) {
    struct Case {
        int mainLevel, passed;
        bool notice;
    } cases[] = {{9, 0, false}, {10, 0, true}, {11, 1, false}, {13, 1, true}};
    for (const Case& c : cases) {
        Fresh();
        StorePlayer(c.mainLevel, {{"nowNormalLevelIndex", c.passed}});
        StorePassedRecord(c.passed);
        const RunResult run = Run(std::string("advance 3\nexpect gameScreen.challengeNotice == ") +
                                  (c.notice ? "true" : "false") + "\n");
        EXPECT_EQ(run.exitCode, 0) << c.mainLevel << " " << c.passed << run.err << run.out;
    }
    // Passing the one entry open takes the notice away when the player goes back.
    Fresh();
    StorePlayer(10);
    const RunResult run = Run(kOpenScreen + PlayEntry(0) + kWinEasyLevel + kCollect + R"(
click Canvas/ChallengePanel/top/btnBack
frames 2
expect gameScreen.challengeNotice == false
)");
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

// Over the challenge screen the keys work its buttons, not the cars under it: the first entry open
// takes the focus, the arrows go round the buttons (locked entries left out), Enter plays it.
TEST_F(ChallengeFlowTest, TheKeysWorkTheChallengeScreenNotTheLotUnderIt) {
    StorePlayer(11);
    const RunResult run = Run(R"(
advance 3
tap 540 1000
advance 3
click Canvas/GamePanel/btnChallenge
frames 2
expect keyboard.focus == "Canvas/ChallengePanel/levelScroll/content/LevelItem0/btnPlay"
key Up
expect keyboard.selected == -1
expect keyboard.focus == "Canvas/ChallengePanel/top/btnHard"
key Down
key Down
expect keyboard.focus == "Canvas/ChallengePanel/top/btnBack"
key Up
key Shift+Up
expect moves.now == 0
expect keyboard.focus == "Canvas/ChallengePanel/levelScroll/content/LevelItem0/btnPlay"
key Return
advance 3
expect challenge.mode == "Challenge"
expect level.label == "Challenge 1"
)");
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

// A replay of the main level under way when a challenge entry is played stops there: its cars do
// not come back over the challenge level.
TEST_F(ChallengeFlowTest, AReplayUnderWayStopsWhenAChallengeLevelIsPlayed) {
    StorePlayer(12);
    const RunResult run = Run(R"(
advance 3
tap 540 1000
advance 3
swipe-car 0 +x
advance 2
expect canReplay == true
click Canvas/GameUI/btnReplay
click Canvas/GamePanel/btnChallenge
frames 2
)" + PlayEntry(0) + R"(
advance 6
expect level.label == "Challenge 1"
expect level.cars == 3
expect carsShown == 3
expect stage.game == true
expect touchEnabled == true
)");
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

// The focus moving through a long list brings each entry it lands on wholly into view, clear of
// the bar over the list and of the screen's bottom edge: down the list, and back up after the
// wheel has taken the list away to its end.
TEST_F(ChallengeFlowTest, TheFocusedEntryIsBroughtWhollyIntoView) {
    StorePlayer(99);
    StorePassedRecord(24);
    std::string steps;
    for (int i = 0; i < 24; ++i) steps += "key Down\ndump\n";
    steps += "scroll 540 800 -40\nframes 1\n";
    for (int i = 0; i < 24; ++i) steps += "key Up\ndump\n";
    const RunResult run = Run(kOpenScreen + steps);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    int entries = 0;
    double deepest = 0;
    for (const nlohmann::json& dump : run.dumps) {
        const std::string focus = dump["keyboard"]["focus"].is_string() ? dump["keyboard"]["focus"].get<std::string>() : "";
        if (focus.rfind(kEntries, 0) != 0) continue;
        ++entries;
        SCOPED_TRACE(focus + " at " + dump["challenge"]["screen"]["scroll"]["offset"].dump() + " " + dump["keyboard"]["focusRect"].dump());
        const nlohmann::json& rect = dump["keyboard"]["focusRect"];
        const nlohmann::json& view = dump["challenge"]["screen"]["scroll"]["view"];
        const double x = rect[0], y = rect[1], top = y + rect[3].get<double>();
        EXPECT_GE(y, view[1].get<double>() - 0.5) << "clear of the screen's bottom";
        EXPECT_LE(top, view[1].get<double>() + view[3].get<double>() + 0.5) << "clear of the bar over the list";
        EXPECT_GE(x, 0);
        deepest = std::max(deepest, dump["challenge"]["screen"]["scroll"]["offset"].get<double>());
    }
    EXPECT_GE(entries, 40) << "the focus went down and up the open entries";
    EXPECT_GT(deepest, 1000) << "the list followed the focus down";
}
