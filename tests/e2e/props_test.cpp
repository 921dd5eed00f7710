// The environment's tappable props through the driver's pointer events: the traffic light's tap
// spacing and wobble hold-off, the arrow sign's four steps with their spacings, and its quiet first
// half minute. The props were made on the first frame (time 1/60).
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/CurbsideRun.h"

namespace {

// Checks the props by running the binary on text scripts and comparing the JSON dumps it prints.
// The fixture first makes a run of its own to learn where the props stand on the screen; the tap
// tests then build their scripts from those places. Trigger lists grow over a run, so the tests
// compare running totals, while times are checked with a tolerance because taps and waits fall on
// frames. The tap scripts begin with kStart, which brings the clock to about 3 s and gives the
// same view in which the places were measured.
constexpr const char* kStart = "advance 2\ntap 150 1650\nadvance 1\n";

class PropsTest : public CurbsideTest {
protected:
    void SetUp() override {
        CurbsideTest::SetUp();
        // The std::string wrapper is needed: two plain C strings cannot be joined with +.
        RunResult run = Run(std::string(kStart) + "dump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        props = run.LastDump()["props"];
        // A fatal failure here keeps the test body from running, so TapOn never reads the place of
        // a prop that was not found.
        ASSERT_TRUE(props["trafficLight"].is_object());
        ASSERT_TRUE(props["arrowSign"].is_object());
    }
    // A press and a release on the prop: the release's ray finds it.
    std::string TapOn(const char* prop) const {
        const auto& p = props[prop]["screen"];
        return "tap " + std::to_string(p[0].get<double>()) + " " + std::to_string(p[1].get<double>()) + "\n";
    }
    nlohmann::json props;
};

// Names must match exactly; each match adds true as 1, and an empty list gives 0.
int Count(const nlohmann::json& triggers, const std::string& name) {
    int n = 0;
    for (const auto& t : triggers) n += t == name;
    return n;
}

} // namespace

TEST_F(PropsTest, TheTrafficLightTurnsAtMostOnceInTwoSeconds) {
    const std::string light = TapOn("trafficLight");
    // The waits of 0.6 and 0.9 s put the second tap 1.5 s after the first, and 0.5 s more brings
    // the third to 2 s. The third would also be ignored if the refused second tap restarted the
    // spacing.
    RunResult run = Run(std::string(kStart) + light + "advance 0.6\ndump\n" + "advance 0.9\n" + light +
                        "frames 1\ndump\n" + "advance 0.5\n" + light + "frames 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    const auto& turning = run.dumps[0]["props"]["trafficLight"];
    EXPECT_EQ(Count(turning["triggers"], "Tap Rotation Trigger"), 1);
    EXPECT_GT(turning["headYaw"].get<double>(), 60) << "the head is turning round";
    EXPECT_EQ(Count(run.dumps[1]["props"]["trafficLight"]["triggers"], "Tap Rotation Trigger"), 1)
        << "1.5 s after the first, a tap is ignored";
    EXPECT_EQ(Count(run.dumps[2]["props"]["trafficLight"]["triggers"], "Tap Rotation Trigger"), 2)
        << "2 s after the first, a tap turns it again";
}

TEST_F(PropsTest, ATapHoldsTheTrafficLightsWobbleOffForTwoSeconds) {
    // Without a tap the first wobble decision comes 10 s after the light was made; a tap at 9 s
    // puts it off to 11 s.
    RunResult run =
        Run(std::string(kStart) + "advance 5.95\n" + TapOn("trafficLight") + "advance 1.9\ndump\nadvance 0.2\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    const double tap = run.dumps[0]["props"]["trafficLight"]["lastTimeTap"];
    EXPECT_NEAR(tap, 9, 0.05);
    // Still the time the light was made, so nothing was decided at 10 s.
    EXPECT_NEAR(run.dumps[0]["props"]["trafficLight"]["lastTimeSlightRotation"].get<double>(), 1 / 60.0, 1e-3)
        << "no decision while the tap is fresh";
    EXPECT_NEAR(run.dumps[1]["props"]["trafficLight"]["lastTimeSlightRotation"].get<double>(), tap + 2, 0.05);
}

TEST_F(PropsTest, TheArrowSignStepsThroughItsFourTopArrowsWithTheirSpacings) {
    const std::string sign = TapOn("arrowSign");
    // Taps at about 3 s, then +0.5 (ignored), +1, +1, +2, +1.5 (ignored), +2.
    RunResult run = Run(std::string(kStart) + sign + "dump\n" + "advance 0.5\n" + sign + "dump\n" + "advance 0.5\n" +
                        sign + "dump\n" + "advance 1\n" + sign + "dump\n" + "advance 2\n" + sign + "frames 1\ndump\n" +
                        "advance 1.5\n" + sign + "dump\n" + "advance 0.5\n" + sign + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 7u);
    const char* steps[] = {"Top Arrow First Trigger", "Top Arrow Second Trigger", "Top Arrow Third Trigger",
                           "Top Arrow Fourth Trigger"};
    // Each entry is the whole list so far, so an ignored tap repeats the entry before it. The
    // seventh tap adds the first step again after the fourth.
    const nlohmann::json expected[] = {
        {steps[0]}, {steps[0]}, {steps[0], steps[1]}, {steps[0], steps[1], steps[2]},
        {steps[0], steps[1], steps[2], steps[3]}, {steps[0], steps[1], steps[2], steps[3]},
        {steps[0], steps[1], steps[2], steps[3], steps[0]}};
    // The sixth value is 0 because the lit arrows have gone out 1.5 s after the fourth step,
    // though the tap then is still ignored.
    const int topLit[] = {1, 1, 2, 3, 4, 0, 1};
    for (size_t i = 0; i < 7; ++i) {
        const auto& sign = run.dumps[i]["props"]["arrowSign"];
        EXPECT_EQ(sign["triggers"], expected[i]) << "after tap " << i + 1;
        EXPECT_EQ(sign["topLit"], topLit[i]) << "after tap " << i + 1;
    }
}

TEST_F(PropsTest, TheArrowSignIsQuietForItsFirstHalfMinute) {
    // There is no opening tap, as the props' clock runs without it; the dumps at 29.9 and 30.1 s
    // stand on either side of the first decision.
    RunResult run = Run("seed 7\nadvance 29.9\ndump\nadvance 0.2\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto& quiet = run.dumps[0]["props"]["arrowSign"];
    EXPECT_TRUE(quiet["triggers"].empty());
    EXPECT_NEAR(quiet["lastTimeBottomArrows"].get<double>(), 1 / 60.0, 1e-3);
    EXPECT_NEAR(run.dumps[1]["props"]["arrowSign"]["lastTimeBottomArrows"].get<double>(), 30, 0.05)
        << "the first idle decision";
}
