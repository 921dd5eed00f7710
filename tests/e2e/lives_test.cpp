// Lives refill on the local clock through the real binary, whatever screen is shown: the edges of
// the refill period, several lives at once with the rest carried over, a clock set back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/CurbsideRun.h"

namespace {

class LivesTest : public CurbsideTest {
protected:
    // A player with `lives` of 5 whose refill period began at 10:00.
    void StoreLives(int lives) {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "UserData.json")
            << R"({"liveNum":)" << lives << R"(,"maxliveNum":5,"lastLiveRefreshTime":"12/24/2026 10:00:00"})";
    }
};

} // namespace

TEST_F(LivesTest, ALifeComesBackOnlyAfterMoreThanAWholePeriod) {
    StoreLives(4);
    RunResult run = Run(R"(
clock-set 12/24/2026 10:30:00
frames 2
expect lives.count == 4
expect lives.countdown == "00:00"
clock-advance 1
frames 1
expect lives.count == 5
expect lives.countdown == ""
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_EQ(run.LastDump()["userData"]["lastLiveRefreshTime"], "12/24/2026 10:30:01")
        << "full again: the period starts now";
}

TEST_F(LivesTest, SeveralLivesComeBackAtOnceAndThePartPeriodCarriesOver) {
    StoreLives(1);
    RunResult run = Run(R"(
clock-set 12/24/2026 11:06:40
frames 1
expect lives.count == 3
expect userData.lastLiveRefreshTime == "12/24/2026 11:00:00"
frames 1
expect lives.countdown == "23:20"
expect lives.cap == 5
)");
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

TEST_F(LivesTest, AClockSetBackCountsTheTimeEitherWay) {
    StoreLives(4);
    RunResult run = Run(R"(
clock-set 12/24/2026 09:40:00
frames 2
expect lives.count == 4
expect lives.countdown == "10:00"
clock-set 12/24/2026 09:29:59
frames 2
expect lives.count == 5
)");
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

TEST_F(LivesTest, ClockSetTakesADateAndATime) {
    RunResult run = Run("clock-set 13/45/2026 10:00:00\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("line 1: clock-set takes MM/dd/yyyy HH:mm:ss"), std::string::npos) << run.err;
}
