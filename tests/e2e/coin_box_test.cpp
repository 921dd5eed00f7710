// The room's coin box on the clock, through the real binary: it fills evenly over eight hours
// after the last collection, one coin each 288 s, full and still after that, either way round.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/CurbsideRun.h"

namespace {

class CoinBoxTest : public CurbsideTest {
protected:
    // A player who collected the box at 10:00, not for the first time.
    void StoreCollection() {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "UserData.json") << R"({"lastCollectTime":"12/24/2026 10:00:00"})";
        std::ofstream(dataDir / "preferences.json") << R"({"FirstCollect":1})";
    }
};

} // namespace

TEST_F(CoinBoxTest, ANewPlayersBoxIsFullForTheFirstCollection) {
    RunResult run = Run("frames 2\nexpect coinBox.amount == 100\nexpect coinBox.firstCollect == true\n");
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

TEST_F(CoinBoxTest, TheBoxFillsOneCoinEvery288Seconds) {
    struct Case {
        const char* clock;
        int amount;
        const char* countdown;
    } cases[] = {
        {"12/24/2026 10:04:47", 0, "07:55:13"},   // 287 s
        {"12/24/2026 10:04:48", 1, "07:55:12"},   // 288 s
        {"12/24/2026 14:00:00", 50, "04:00:00"},  // 4 h
        {"12/25/2026 16:00:00", 100, "00:00:00"}, // 30 h
        {"12/24/2026 06:00:00", 50, "04:00:00"},  // the clock set 4 h back
    };
    for (const Case& c : cases) {
        StoreCollection();
        RunResult run = Run("clock-set " + std::string(c.clock) + "\nframes 2\nexpect coinBox.amount == " +
                            std::to_string(c.amount) + "\nexpect coinBox.countdown == \"" + c.countdown +
                            "\"\nexpect coinBox.firstCollect == false\n");
        EXPECT_EQ(run.exitCode, 0) << c.clock << ": " << run.err;
    }
}
