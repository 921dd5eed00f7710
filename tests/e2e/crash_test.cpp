// The game killed at every save step of its first wins: each next start finds a whole state,
// the one before a win or the one after it, never a level paid twice or a split position.
#include <filesystem>
#include <string>

#include "tests/e2e/CurbsideRun.h"

namespace {

class CrashTest : public CurbsideTest {};

const int kCoinsPerWin = 10;

TEST_F(CrashTest, AKillAtEverySaveStepOfTheFirstWinsLeavesAWholeState) {
    int kills = 0, wonBeforeLastKill = -1;
    for (int step = 1; step <= 300; ++step) {
        SCOPED_TRACE("killed before save step " + std::to_string(step));
        std::filesystem::remove_all(dataDir);
        environment = "env CURBSIDE_KILL_AT_SAVE_STEP=" + std::to_string(step);
        RunResult played = Run("", "--headless --autoplay --levels 0-2", false);
        environment = "env";
        const bool killed = played.exitCode == -1 || played.exitCode == 128 + 9; // SIGKILL, as the shell tells it
        if (!killed) {
            ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
        }

        RunResult restarted = Run("dump\n");
        ASSERT_EQ(restarted.exitCode, 0) << restarted.err;
        const nlohmann::json& state = restarted.LastDump();
        const int current = state["currentLevelId"].get<int>();
        EXPECT_EQ(current, state["actualLevelId"].get<int>());
        EXPECT_EQ(state["coins"].get<int>(), kCoinsPerWin * current) << "levels won: " << current;
        EXPECT_GE(current, wonBeforeLastKill) << "a later kill never loses an earlier win";
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.find(".tmp-") == std::string::npos && name.find(".bad") == std::string::npos) << name;
        }
        if (!killed) {
            EXPECT_EQ(current, 3) << "the run that was never killed won all three levels";
            break;
        }
        ++kills;
        wonBeforeLastKill = current;
    }
    EXPECT_GE(kills, 15) << "every win's write, flush and rename was a kill point";
}

} // namespace
