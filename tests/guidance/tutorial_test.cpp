// The tutorial of level 1 through the real binary: only the step's car can be touched, a swipe
// the wrong way is refused without a trace, a diagonal counts as vertical, and the steps run out.
#include <cmath>
#include <sstream>
#include <string>

#include "tests/e2e/CurbsideRun.h"

namespace {

// Shared head of the scripts in this suite; positions measured in one run are reused in another,
// so they must all reach the level in the same way. The text ends in a newline, so more commands
// can be appended directly.
const char* kBoot = R"(
advance 2
tap 150 1650
advance 1.2
)";

struct Point {
    int x, y;
};

// One script command, with its newline, so it can sit between other commands.
std::string SwipeLine(Point from, Point to) {
    std::ostringstream line;
    line << "swipe " << from.x << ' ' << from.y << ' ' << to.x << ' ' << to.y << "\n";
    return line.str();
}

class TutorialTest : public CurbsideTest {
protected:
    // Where car `index` of level 1 stands on the screen once the cars have bounced in.
    Point CarOnScreen(int index) {
        // A whole run is spent on reading the position.
        RunResult run = Run(std::string(kBoot) + "dump\n");
        // ASSERT_EQ needs a function that returns void, so a failed run is only recorded here and
        // the code goes on.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const auto& screen = run.LastDump()["cars"][index]["screen"];
        // Removes what this run stored, so the caller's own run starts from the same state as this
        // one.
        std::filesystem::remove_all(dataDir);
        return {static_cast<int>(std::lround(screen[0].get<double>())), static_cast<int>(std::lround(screen[1].get<double>()))};
    }
};

// Swipes cars 2, 1 and 0 in the order of the steps. Dumps 1 and 2 are taken 0.2 and 0.8 after the
// first swipe, dumps 3 and 4 at the same distances after the last, to catch the hand while it
// fades and once it has gone.
TEST_F(TutorialTest, AFreshPlayerIsWalkedThroughLevelOneOneCarAtATime) {
    RunResult run = Run(std::string(kBoot) + R"(
dump
swipe-car 2 -z
advance 0.2
dump
advance 0.6
dump
swipe-car 1 -z
advance 1
swipe-car 0 +z
advance 0.2
dump
advance 0.6
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    // The checks below index the dumps up to 4, so a short list has to stop the test here.
    ASSERT_EQ(run.dumps.size(), 5u);

    const auto& first = run.dumps[0];
    EXPECT_EQ(first["tutorial"]["active"], true);
    EXPECT_EQ(first["tutorial"]["step"], 0);
    EXPECT_EQ(first["tutorial"]["direction"], "Down");
    EXPECT_TRUE(first["tutorial"]["canvas"]);
    EXPECT_TRUE(first["tutorial"]["arrows"]) << "both arrows mark the step's car";
    for (const auto& car : first["cars"]) EXPECT_EQ(car["interactable"], car["index"] == 2);

    const auto& fading = run.dumps[1];
    EXPECT_EQ(fading["tutorial"]["step"], 1);
    EXPECT_FALSE(fading["tutorial"]["arrows"]) << "the arrows go at once";
    for (const auto& car : fading["cars"]) EXPECT_FALSE(car["interactable"]) << "no car while the hand fades";

    const auto& second = run.dumps[2];
    for (const auto& car : second["cars"]) EXPECT_EQ(car["interactable"], car["index"] == 1);
    EXPECT_TRUE(second["tutorial"]["arrows"]);

    const auto& ended = run.dumps[3];
    EXPECT_EQ(ended["tutorial"]["active"], false) << "the last swipe ends the tutorial at once";
    EXPECT_EQ(ended["tutorial"]["step"], -1);
    EXPECT_TRUE(ended["tutorial"]["canvas"]) << "the canvas stays while the hand fades";
    EXPECT_FALSE(ended["canReplay"]) << "tutorial swipes do not arm the replay";

    EXPECT_FALSE(run.dumps[4]["tutorial"]["canvas"]) << "gone once the hand has faded";
}

// Finger motions from the middle of the step's car (step 1 wants it swiped down the screen).
TEST_F(TutorialTest, OnlyTheStepsDirectionIsTakenAndADiagonalCountsAsVertical) {
    // Measured once and reused by all cases, since each run begins with the same boot commands.
    const Point car = CarOnScreen(2);
    struct Case {
        const char* name;
        int dx, dy; // the finger's motion, screen y up
        bool taken;
    };
    // The larger part of the motion decides: 110 against 90 is horizontal and refused, while 90
    // against 90 is a tie and goes to the vertical. Up is refused as well, because this step wants
    // down.
    const Case cases[] = {
        {"up", 0, 120, false},          {"right", 120, 0, false},      {"left", -120, 0, false},
        {"mostly right", 110, -90, false}, {"down", 0, -120, true},    {"diagonal down-right", 90, -90, true},
        {"diagonal down-left", -90, -90, true}, {"diagonal up-right", 90, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult run = Run(std::string(kBoot) + SwipeLine(car, {car.x + c.dx, car.y + c.dy}) + "dump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
        const auto& dump = run.LastDump();
        EXPECT_EQ(dump["tutorial"]["step"], c.taken ? 1 : 0);
        EXPECT_EQ(dump["moves"]["now"], c.taken ? 1 : 0) << "a refused swipe is not counted";
        // A car missing from the dump counts as having driven off. The size test must come first,
        // as index 2 does not exist in a shorter list.
        const bool driving = dump["cars"].size() < 3 || dump["cars"][2]["isMoving"].get<bool>();
        EXPECT_EQ(driving, c.taken);
        // A taken swipe moves the tutorial on, so each case has to start without the stored data
        // of the one before.
        std::filesystem::remove_all(dataDir);
    }
}

TEST_F(TutorialTest, TheSameDragTurnedTheRightWayIsTakenAndTheOtherCarsIgnorePresses) {
    const Point car = CarOnScreen(2);
    const Point other = CarOnScreen(0);
    // One press with two drags: 120 to the right is refused at dump 1, then the finger moves to 10
    // right and 120 down of the press point without lifting, which is taken by dump 2. The swipe
    // on car 0 comes first, while the step still belongs to car 2.
    std::ostringstream script;
    script << kBoot << SwipeLine(other, {other.x, other.y + 120}) << "advance 0.1\ndump\n"
           << "press " << car.x << ' ' << car.y << "\n"
           << "drag " << car.x + 120 << ' ' << car.y << "\n"
           << "dump\n"
           << "drag " << car.x + 10 << ' ' << car.y - 120 << "\n"
           << "release " << car.x + 10 << ' ' << car.y - 120 << "\n"
           << "dump\n";
    RunResult run = Run(script.str());
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_FALSE(run.dumps[0]["cars"][0]["isMoving"]) << "a locked car takes no swipe";
    EXPECT_EQ(run.dumps[0]["moves"]["now"], 0);
    EXPECT_EQ(run.dumps[1]["tutorial"]["step"], 0) << "the wrong way is refused";
    EXPECT_EQ(run.dumps[2]["tutorial"]["step"], 1) << "the car stayed picked; the turn down is taken";
    EXPECT_TRUE(run.dumps[2]["cars"][2]["isMoving"]);
    EXPECT_EQ(run.dumps[2]["moves"]["now"], 1);
}

} // namespace
