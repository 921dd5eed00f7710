#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

using namespace eng;

namespace {

struct EaseCase {
    int id;
    float t;
    float expected; // worked out by hand from the curve's formula
};

// c1 = 1.70158, c3 = c1 + 1, c2 = c1 * 1.525; elastic periods 2pi/3 and 2pi/4.5.
const EaseCase kCases[] = {
    {0, 0.25f, 0.25f},         // t
    {1, 0.5f, 0.25f},          // t^2
    {2, 0.5f, 0.75f},          // 1 - (1-t)^2
    {3, 0.25f, 0.125f},        // 2t^2
    {3, 0.75f, 0.875f},        // 1 - (2-2t)^2 / 2
    {4, 0.5f, 0.125f},         // t^3
    {5, 0.5f, 0.875f},         // 1 - (1-t)^3
    {6, 0.25f, 0.0625f},       // 4t^3
    {6, 0.75f, 0.9375f},       // 1 - (2-2t)^3 / 2
    {7, 0.5f, 0.0625f},        // t^4
    {8, 0.5f, 0.9375f},        // 1 - (1-t)^4
    {9, 0.25f, 0.03125f},      // 8t^4
    {10, 0.5f, 0.03125f},      // t^5
    {11, 0.5f, 0.96875f},      // 1 - (1-t)^5
    {12, 0.75f, 0.984375f},    // 1 - (2-2t)^5 / 2
    {13, 0.5f, 0.29289322f},   // 1 - cos(pi/4)
    {14, 0.5f, 0.70710678f},   // sin(pi/4)
    {15, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
    {16, 0.5f, 0.13397460f},   // 1 - sqrt(0.75)
    {17, 0.5f, 0.86602540f},   // sqrt(0.75)
    {18, 0.25f, 0.06698730f},  // (1 - sqrt(0.75)) / 2
    {19, 0.5f, 0.03125f},      // 2^-5
    {20, 0.5f, 0.96875f},      // 1 - 2^-5
    {21, 0.25f, 0.015625f},    // 2^-5 / 2
    {22, 0.5f, -0.015625f},    // -2^-5 sin(-5.75 * 2pi/3) = -2^-5 sin(pi/6)
    {23, 0.5f, 1.015625f},     // 2^-5 sin(4.25 * 2pi/3) + 1 = 2^-5 sin(5pi/6) + 1
    {24, 0.25f, 0.01196944f},  // -2^-5 sin(-6.125 * 2pi/4.5) / 2 = 2^-5 sin(50 deg) / 2
    {24, 0.75f, 0.98803056f},  // 2^-5 sin(3.875 * 2pi/4.5) / 2 + 1 = 1 - 2^-5 sin(50 deg) / 2
    {25, 0.5f, -0.0876975f},   // c3/8 - c1/4
    {26, 0.5f, 1.0876975f},    // 1 - c3/8 + c1/4
    {27, 0.25f, -0.09968185f}, // (0.5)^2 ((c2+1) 0.5 - c2) / 2
    {28, 0.5f, 0.234375f},     // 1 - bounceOut(0.5)
    {29, 0.2f, 0.3025f},       // 7.5625 t^2
    {29, 0.5f, 0.765625f},     // 7.5625 (t - 1.5/2.75)^2 + 0.75
    {30, 0.25f, 0.1171875f},   // (1 - bounceOut(0.5)) / 2
    {30, 0.75f, 0.8828125f},   // (1 + bounceOut(0.5)) / 2
};

TEST(EasingTest, CurvesMatchTheirFormulas) {
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(EaseValue(static_cast<Ease>(c.id), c.t), c.expected, 2e-6f) << "curve " << c.id << " at " << c.t;
    for (int id = 0; id < kEaseCount; ++id) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(id), 0), 0, 1e-6f) << "curve " << id;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(id), 1), 1, 1e-6f) << "curve " << id;
    }
}

TEST(EasingTest, IdsKeepTheirStoredValues) {
    EXPECT_EQ(static_cast<int>(Ease::QuadOutIn), 3);
    EXPECT_EQ(static_cast<int>(Ease::ElastinInOut), 24);
    EXPECT_EQ(static_cast<int>(Ease::BounceInOut), 30);
    EXPECT_EQ(EaseFromId(26), Ease::BackOut);

    World world;
    EXPECT_EQ(EaseFromId(31), Ease::QuadOut);
    EXPECT_TRUE(Log::Contains("Unknown easing curve id 31, using QuadOut"));
}

TEST(EasingTest, CurvesGoOnPastTheEnd) {
    // Hand-written animations evaluate the curve a frame past their duration.
    EXPECT_NEAR(EaseValue(Ease::Linear, 1.2f), 1.2f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::QuadOut, 1.5f), 0.75f, 1e-6f); // 1 - (1 - 1.5)^2
}

} // namespace
