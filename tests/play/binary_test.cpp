// The `curbside` binary's pictures and its answer when there is no display: the windowed game's
// --screenshot run, the headless driver's `screenshot` command and the hint to run headless.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/e2e/CurbsideRun.h"
#include "tests/support/GlRequirement.h"
#include "tests/support/PngFile.h"

namespace {

using testing::HasSubstr;

constexpr int kExitNoWindow = 4;
// No display at all: neither X nor Wayland, and no video driver asked for.
const char* const kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

// The number of distinct colours among a grid of samples: a blank frame has one.
int Variety(const eng::FrameImage& picture) {
    std::vector<uint32_t> seen;
    for (int y = 0; y < picture.height; y += picture.height / 16)
        for (int x = 0; x < picture.width; x += picture.width / 9) {
            const eng::FrameImage::Rgba p = picture.Pixel(x, y);
            const uint32_t c = p.r << 16 | p.g << 8 | p.b;
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
    return static_cast<int>(seen.size());
}

class BinaryTest : public CurbsideTest {
protected:
    // The picture runs need a GL context, which some machines cannot make.
    static bool NoGl(const RunResult& run) {
        return run.exitCode == kExitNoWindow || run.err.find("no GL context") != std::string::npos;
    }
};

TEST_F(BinaryTest, WithoutADisplayTheGameSaysHowToRunHeadlessAndFails) {
    environment = kNoDisplay;
    RunResult run = Run("", "", false);
    EXPECT_EQ(run.exitCode, kExitNoWindow);
    EXPECT_THAT(run.err, HasSubstr("no display"));
    EXPECT_THAT(run.err, HasSubstr("build/curbside --headless --script -"));
}

TEST_F(BinaryTest, ScreenshotRunWritesThePictureAfterTheGameTimeEvenWithoutADisplay) {
    environment = kNoDisplay;
    const std::filesystem::path shot = root / "start.png";
    RunResult run = Run("", "--screenshot '" + shot.string() + "' --after 1", false);
    if (NoGl(run)) CURBSIDE_GL_MISSING(run.err);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("wrote " + shot.string()));
    const eng::FrameImage picture = ReadPng(shot);
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(picture.width, 540);
    EXPECT_EQ(picture.height, 960);
    EXPECT_GT(Variety(picture), 8) << "the game, not a blank frame";
}

TEST_F(BinaryTest, DriverScreenshotDrawsTheSceneAtTheScreenSize) {
    const std::filesystem::path shot = root / "driver.png";
    RunResult run = Run("advance 2.5\nscreenshot " + shot.string() + "\nexpect stage.start == true\n",
                        "--screen 360x640");
    if (NoGl(run)) CURBSIDE_GL_MISSING(run.err);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const eng::FrameImage picture = ReadPng(shot);
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(picture.width, 360);
    EXPECT_EQ(picture.height, 640);
    EXPECT_GT(Variety(picture), 8);
}

TEST_F(BinaryTest, DriverScreenshotWithoutAnyGlIsAScriptError) {
    environment = "env SDL_VIDEODRIVER=no-such-driver";
    RunResult run = Run("screenshot " + (root / "none.png").string() + "\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("line 1: screenshot: no GL context can be made for the picture"));
    EXPECT_FALSE(std::filesystem::exists(root / "none.png"));
}

} // namespace
