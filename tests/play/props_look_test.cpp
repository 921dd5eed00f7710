// A tap on a prop, seen in the game window: the arrow sign's first top arrow lights up, and the
// traffic light's lamps turn away as its head goes round. Pictures are kept as build/play/props-*.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/CurbsideRun.h"
#include "tests/support/GlRequirement.h"
#include "tests/support/Pixels.h"
#include "tests/support/PngFile.h"

namespace {

// Pixels within `radius` of a screen point (origin bottom-left) that pass the test.
int CountAround(const eng::FrameImage& picture, double sx, double sy, int radius, const pixels::PixelTest& test) {
    const float r = static_cast<float>(radius);
    return pixels::CountIn(picture, {static_cast<float>(sx) - r, static_cast<float>(sy) - r, 2 * r, 2 * r}, test);
}

bool ArrowLit(const pixels::Rgba& p) { return p.r > 200 && p.g > 160 && p.b < 140; }
// The lit green and red lamps, brighter than any grass or paint around them.
bool LampLit(const pixels::Rgba& p) {
    return (p.g > 235 && p.r < 200 && p.b < 160) || (p.r > 245 && p.g < 160 && p.b < 110);
}

} // namespace

TEST_F(CurbsideTest, ATapOnAPropShowsInTheWindow) {
    if (!std::getenv("DISPLAY")) CURBSIDE_GL_MISSING("no display for the game window");
    const std::string start = "advance 2\ntap 75 825\nadvance 1\n";
    RunResult where = Run(start + "dump\n", "--screen 540x960");
    ASSERT_EQ(where.exitCode, 0) << where.err;
    const auto& sign = where.LastDump()["props"]["arrowSign"]["screen"];
    const auto& light = where.LastDump()["props"]["trafficLight"]["screen"];
    auto tap = [](const nlohmann::json& at) {
        return "tap " + std::to_string(at[0].get<double>()) + " " + std::to_string(at[1].get<double>()) + "\n";
    };
    const std::filesystem::path pictures = std::filesystem::path(CURBSIDE_BINARY_DIR) / "play";
    std::filesystem::create_directories(pictures);
    const auto before = pictures / "props-before.png", after = pictures / "props-after-tap.png";
    RunResult run = Run(start + "screenshot " + before.string() + "\n" + tap(sign) + tap(light) + "advance 0.6\n" +
                            "screenshot " + after.string() + "\n",
                        "--screen 540x960 --script " + (root / "script.txt").string(), false);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const eng::FrameImage a = ReadPng(before), b = ReadPng(after);
    ASSERT_FALSE(a.Empty() || b.Empty());

    const double sx = sign[0], sy = sign[1];
    EXPECT_LT(CountAround(a, sx, sy, 30, ArrowLit), 5) << "no arrow lit before the tap";
    EXPECT_GT(CountAround(b, sx, sy, 30, ArrowLit), 12) << "the first top arrow lit after it";

    // The lamps stand above the tap box's middle, on the head.
    const double lx = light[0], ly = light[1];
    const int lampsBefore = CountAround(a, lx, ly + 40, 40, LampLit);
    EXPECT_GT(lampsBefore, 12) << "the red and green lamps show";
    EXPECT_LT(CountAround(b, lx, ly + 40, 40, LampLit), lampsBefore / 2) << "half way round, they face away";
}
