// Damaged or extreme stored settings and script values never make the game misbehave: a level
// position outside the catalogue is clamped, coins beyond int or below zero are refused, the
// counters saturate, and values the driver cannot take are script errors.
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>

#include "tests/e2e/CurbsideRun.h"

using testing::HasSubstr;

namespace {

// Stores extreme settings as preferences.json, starts the game on them and checks what its JSON
// dump reports. The settings live in dataDir and outlast a run, so the tests wipe that folder
// between stored values, and a second Run without a wipe counts as a restart. The fixture writes
// the file and counts matching log lines in a dump, which lets a test tell one report from none or
// several. The last test stores nothing and feeds bad values to the script driver instead.
class DamagedSettingsTest : public CurbsideTest {
protected:
    void StorePreferences(const std::string& entries) {
        // The folder must exist first, since an ofstream creates a file but no directories. The
        // entries go in as raw text, so a caller can store wrong types and has to supply its own
        // quotes and commas.
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "preferences.json") << "{" << entries << "}";
    }

    static int LinesMentioning(const nlohmann::json& dump, const std::string& part) {
        int count = 0;
        // Each log line adds 0 or 1, so a line holding the text twice still counts once.
        for (const auto& line : dump["log"]) count += line.get<std::string>().find(part) != std::string::npos;
        return count;
    }
};

TEST_F(DamagedSettingsTest, ALevelPositionOutsideTheCatalogueIsClampedAndTheRestKept) {
    struct Case {
        int current, actual;
        int wantCurrent, wantActual;
    };
    // The counter has no upper clamp here: 5000 stays while -3 becomes 0. The position depends on
    // the counter too: 5000 turns into 99 beside a counter of 5000 but into 7 beside a counter of
    // 7, and 0 turns into 1 beside 150.
    const Case cases[] = {{5000, 5000, 5000, 99}, {-3, -3, 0, 0}, {7, 5000, 7, 7}, {150, 0, 150, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + ", " + std::to_string(c.actual));
        std::filesystem::remove_all(dataDir);
        StorePreferences(R"("settings_CoinsCountID": 40, "settings_CurrentLevelID": )" + std::to_string(c.current) +
                         R"(, "settings_ActualLevelID": )" + std::to_string(c.actual));
        RunResult run = Run("advance 2\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json& dump = run.LastDump();
        EXPECT_EQ(dump["currentLevelId"], c.wantCurrent);
        EXPECT_EQ(dump["actualLevelId"], c.wantActual);
        EXPECT_EQ(dump["coins"], 40) << "the other settings are kept";
        // The label counts from one, so a counter of 5000 reads LEVEL 5001.
        EXPECT_EQ(dump["texts"]["level"], "LEVEL " + std::to_string(c.wantCurrent + 1));
        EXPECT_GT(dump["level"]["cars"].get<int>(), 0) << "a real level is on the lot";
        EXPECT_EQ(LinesMentioning(dump, "outside the catalogue"), 1) << "said once";
        EXPECT_TRUE(run.LastDump()["stage"]["start"].get<bool>()) << "the start screen takes the first tap";

        // The folder is not wiped here. A silent second start with the same position shows that
        // the corrected value reached the disk.
        RunResult again = Run("dump\n");
        EXPECT_EQ(again.LastDump()["actualLevelId"], c.wantActual) << "the clamped position was stored";
        EXPECT_EQ(LinesMentioning(again.LastDump(), "outside the catalogue"), 0);
    }
}

TEST_F(DamagedSettingsTest, CoinsBeyondIntOrBelowZeroAreRefusedWithALogLine) {
    // 2147483648 is one past the int maximum. 4294967306 is 2^32 + 10, which would turn into a
    // believable 10 if cut to 32 bits. The last two are a string and a fraction rather than whole
    // numbers.
    for (const char* stored : {"2147483648", "4294967306", "-5", "\"370\"", "12.5"}) {
        SCOPED_TRACE(stored);
        std::filesystem::remove_all(dataDir);
        StorePreferences(std::string(R"("settings_CurrentLevelID": 4, "settings_ActualLevelID": 4, "settings_CoinsCountID": )") +
                         stored);
        RunResult run = Run("dump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.LastDump()["coins"], 0) << "the default, never a wrapped or negative value";
        // The level stored beside the bad coins survives, so one refused entry does not cost the
        // player the others.
        EXPECT_EQ(run.LastDump()["currentLevelId"], 4);
        EXPECT_EQ(LinesMentioning(run.LastDump(), "Unusable preference settings_CoinsCountID"), 1);
        EXPECT_TRUE(std::filesystem::exists(dataDir / "preferences.json.bad")) << "the file as it was is kept";
    }
}

// The first level of a fresh player, won and collected (the README's example).
const char* const kWinFirstLevelAndCollect = R"(
advance 2
tap 150 1650
advance 1
swipe-car 2 -z
advance 1
swipe-car 1 -z
advance 1
swipe-car 0 +z
advance 3
click Canvas/WinPanel/frame/btnClose
advance 3
dump
)";

TEST_F(DamagedSettingsTest, CoinsAndTheLevelCounterSaturateAtTheIntMaximum) {
    // This is 7 below the int maximum, so the coins of one win no longer fit and the sum has to
    // stop at 2147483647.
    StorePreferences(R"("settings_CoinsCountID": 2147483640)");
    RunResult won = Run(kWinFirstLevelAndCollect);
    ASSERT_EQ(won.exitCode, 0) << won.err;
    EXPECT_EQ(won.LastDump()["coins"], 2147483647);
    EXPECT_EQ(won.LastDump()["currentLevelId"], 1) << "the level was won and collected";

    std::filesystem::remove_all(dataDir);
    // The counter starts at its maximum and must stay there after a skip, while the label's plus
    // one gives 2147483648, a number that an int cannot hold.
    StorePreferences(R"("settings_CurrentLevelID": 2147483647, "settings_ActualLevelID": 50)");
    RunResult skipped = Run("advance 2\nclick Canvas/GameUI/devPanel/btnSkip\nadvance 4\ndump\n");
    ASSERT_EQ(skipped.exitCode, 0) << skipped.err;
    EXPECT_EQ(skipped.LastDump()["currentLevelId"], 2147483647);
    EXPECT_EQ(skipped.LastDump()["texts"]["level"], "LEVEL 2147483648");
    EXPECT_NE(skipped.LastDump()["actualLevelId"], 50) << "a new random level was drawn";
}

TEST_F(DamagedSettingsTest, ValuesTheDriverCannotTakeAreScriptErrors) {
    struct Case {
        std::string script;
        const char* message;
    };
    // Byte C3 opens a two-byte UTF-8 sequence, and 28 cannot continue it. 3e38 is finite even as a
    // float, so it is the range check that has to refuse it.
    const Case cases[] = {
        {"expect level.label == caf\xC3\x28\n", "line 1: VALUE is not UTF-8 text"},
        {"expect level.label == \"caf\xC3\x28\"\n", "line 1: unreadable quoted string"},
        {"clock-advance 3e38\n", "line 1: SECONDS must be within a hundred years"},
        {"clock-advance -3e38\n", "line 1: SECONDS must be within a hundred years"},
    };
    for (const Case& c : cases) {
        RunResult run = Run(c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_THAT(run.err, HasSubstr(c.message)) << c.script;
    }
}

} // namespace
