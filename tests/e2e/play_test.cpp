// A whole level played through the real binary: boot, opening zoom, first tap, bounce-in, every
// car swiped out, the win, and the tap that brings the next level in with its transition.
#include <algorithm>

#include "tests/e2e/CurbsideRun.h"

namespace {

bool Contains(const nlohmann::json& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), nlohmann::json(line)) != lines.end();
}

// Level 1 (index 0) of the shipped catalogue is a 4 x 5 lot with three cars along Z, and its
// tutorial: the last car and then the middle one down the screen, then the first one up. Cars
// leave the list as they reach the road, so the car to swipe next is always the last index.
const char* kPlayFirstLevel = R"(
# the opening zoom ends by showing the start panel, which switches the swipe input on
advance 2
expect stage.start == true
expect touchEnabled == true
expect level.label == "LEVEL 1"
tap 150 1650
dump
# the cars bounce in; input returns when they stand
advance 1
expect stage.start == false
expect stage.game == true
expect touchEnabled == true
dump
swipe-car 2 -z
advance 1
swipe-car 1 -z
advance 1
swipe-car 0 +z
# the lot is empty: the win; a tap on the lot before the win screen comes up moves on
advance 0.5
expect stage.win == true
dump
tap 150 1650
dump
advance 2
dump
)";

} // namespace

TEST_F(CurbsideTest, FirstLevelIsPlayedToTheWinAndTheNextLevelComesIn) {
    RunResult run = Run(kPlayFirstLevel);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 5u) << run.out;

    const auto& afterTap = run.dumps[0];
    EXPECT_TRUE(Contains(afterTap["log"], "开始游戏"));

    const auto& playing = run.dumps[1];
    ASSERT_EQ(playing["cars"].size(), 3u);
    for (const auto& car : playing["cars"]) {
        EXPECT_FALSE(car["isMoving"]);
        EXPECT_EQ(car["interactable"], car["index"] == 2) << "the tutorial's first step frees its car alone";
    }
    EXPECT_EQ(playing["tutorial"]["step"], 0);
    EXPECT_EQ(playing["level"]["size"], nlohmann::json::array({4, 5}));

    const auto& won = run.dumps[2];
    EXPECT_TRUE(won["cars"].empty());
    EXPECT_FALSE(won["stage"]["game"]);
    int coinsAtWin = won["coins"];

    const auto& winTap = run.dumps[3];
    EXPECT_TRUE(Contains(winTap["log"], "下一关"));
    EXPECT_TRUE(Contains(winTap["log"], "InitLevelWithTransition")) << "the tap builds the next level at once";
    EXPECT_GT(winTap["coins"].get<int>(), coinsAtWin) << "the tap on the lot collects the win coins";

    const auto& next = run.dumps[4];
    EXPECT_TRUE(Contains(next["log"], "加载成功")) << "the transition has ended";
    EXPECT_FALSE(next["stage"]["win"]);
    EXPECT_TRUE(next["stage"]["game"]);
    EXPECT_TRUE(next["touchEnabled"]);
    EXPECT_FALSE(next["canReplay"]) << "replay stays off until the first swipe of the new level";
    EXPECT_EQ(next["currentLevelId"], 1);
    EXPECT_EQ(next["actualLevelId"], 1);
    EXPECT_EQ(next["level"]["label"], "LEVEL 2");
    EXPECT_EQ(next["cars"].size(), 4u);
}
