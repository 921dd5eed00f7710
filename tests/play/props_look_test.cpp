// A tap on a prop, seen in the game window: the arrow sign's first top arrow lights up, and the
// traffic light's lamps turn away as its head goes round. Pictures are kept as build/play/props-*.png.
#include <stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/e2e/CurbsideRun.h"
#include "tests/support/GlRequirement.h"

namespace {

struct Png {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, stbi_image_free};
};

Png Load(const std::filesystem::path& path) {
    Png png;
    int channels = 0;
    png.rgba.reset(stbi_load(path.string().c_str(), &png.width, &png.height, &channels, 4));
    return png;
}

// Pixels within `radius` of a screen point (origin bottom-left) that pass the test.
int CountAround(const Png& png, double sx, double sy, int radius, const std::function<bool(const unsigned char*)>& test) {
    int n = 0;
    const int cx = static_cast<int>(sx), cy = png.height - 1 - static_cast<int>(sy);
    for (int y = std::max(0, cy - radius); y < std::min(png.height, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x < std::min(png.width, cx + radius); ++x)
            n += test(png.rgba.get() + (static_cast<size_t>(y) * png.width + x) * 4);
    return n;
}

bool ArrowLit(const unsigned char* p) { return p[0] > 200 && p[1] > 160 && p[2] < 140; }
// The lit green and red lamps, brighter than any grass or paint around them.
bool LampLit(const unsigned char* p) {
    return (p[1] > 235 && p[0] < 200 && p[2] < 160) || (p[0] > 245 && p[1] < 160 && p[2] < 110);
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
    const Png a = Load(before), b = Load(after);
    ASSERT_TRUE(a.rgba && b.rgba);

    const double sx = sign[0], sy = sign[1];
    EXPECT_LT(CountAround(a, sx, sy, 30, ArrowLit), 5) << "no arrow lit before the tap";
    EXPECT_GT(CountAround(b, sx, sy, 30, ArrowLit), 12) << "the first top arrow lit after it";

    // The lamps stand above the tap box's middle, on the head.
    const double lx = light[0], ly = light[1];
    const int lampsBefore = CountAround(a, lx, ly + 40, 40, LampLit);
    EXPECT_GT(lampsBefore, 12) << "the red and green lamps show";
    EXPECT_LT(CountAround(b, lx, ly + 40, 40, LampLit), lampsBefore / 2) << "half way round, they face away";
}
