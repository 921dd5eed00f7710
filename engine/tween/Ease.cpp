/*
 * Maps a time fraction to a progress fraction with closed formulas, keeping no state between
 * calls. Power, InOutPower and BounceOut are pieces that several curves share: an out-curve is its
 * in-curve mirrored as 1 - f(1 - t), and an in-out curve joins two half-size pieces at t = 0.5.
 * EaseFromId checks a stored number before it becomes a curve.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {
namespace {

constexpr float kBack = 1.70158f;           // 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
// Both constants scale the sine's argument: 10 * t * 2pi/3 makes a full turn in 0.3 of t. The
// in-out curve uses 20 * t, so its turn takes 4.5 / 20 = 0.225 of t, which is 0.45 of one half.
constexpr float kElasticPeriod = 2 * kPi / 3;     // period 0.3 of the duration
constexpr float kElasticInOutPeriod = 2 * kPi / 4.5f; // period 0.45 for the two halves

// Four parabolas of equal steepness with low points at 0, 0.75, 0.9375 and 0.984375, meeting at
// height 1. At t = 1 the last adds 7.5625 * (0.125 / 2.75)^2 = 0.015625, which gives exactly 1.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Power(float t, int power) {
    float r = t;
    for (int i = 1; i < power; ++i) r *= t;
    return r;
}

// In-out curves run the in-curve on the first half and the mirrored out-curve on the second.
float InOutPower(float t, int power) {
    // Both formulas give 0.5 at t = 0.5, so the halves join without a jump. With power 2, t = 0.25
    // gives 0.125 and t = 0.75 gives 0.875.
    if (t < 0.5f) return Power(2 * t, power) / 2;
    return 1 - Power(-2 * t + 2, power) / 2;
}

} // namespace

float EaseValue(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::QuadIn: return t * t;
    case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
    case Ease::QuadOutIn: return InOutPower(t, 2);
    case Ease::CubicIn: return t * t * t;
    case Ease::CubicOut: return 1 - Power(1 - t, 3);
    case Ease::CubicInOut: return InOutPower(t, 3);
    case Ease::QuartIn: return Power(t, 4);
    case Ease::QuartOut: return 1 - Power(1 - t, 4);
    case Ease::QuartInOut: return InOutPower(t, 4);
    case Ease::QuintIn: return Power(t, 5);
    case Ease::QuintOut: return 1 - Power(1 - t, 5);
    case Ease::QuintInOut: return InOutPower(t, 5);
    case Ease::SineIn: return 1 - std::cos(t * kPi / 2);
    case Ease::SineOut: return std::sin(t * kPi / 2);
    case Ease::SineInOut: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::CircIn: return 1 - std::sqrt(1 - t * t);
    case Ease::CircOut: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::CircInOut:
        if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
        return (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    // 2^-10 is about 0.001, not 0, so the end that the formula misses is returned as an exact
    // value.
    case Ease::ExpoIn: return t == 0 ? 0 : std::exp2(10 * t - 10);
    case Ease::ExpoOut: return t == 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::ExpoInOut:
        if (t == 0 || t == 1) return t;
        if (t < 0.5f) return std::exp2(20 * t - 10) / 2;
        return (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::ElasticIn:
        if (t == 0 || t == 1) return t;
        return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticPeriod);
    case Ease::ElasticOut:
        if (t == 0 || t == 1) return t;
        return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElasticPeriod) + 1;
    case Ease::ElastinInOut:
        if (t == 0 || t == 1) return t;
        if (t < 0.5f) return -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod)) / 2;
        return std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod) / 2 + 1;
    // The squared term wins early and pulls the curve below 0 before it rises: t = 0.5 gives about
    // -0.088.
    case Ease::BackIn: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::BackOut: {
        float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::BackInOut: {
        if (t < 0.5f) {
            float u = 2 * t;
            return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
        }
        float u = 2 * t - 2;
        return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::BounceIn: return 1 - BounceOut(1 - t);
    case Ease::BounceOut: return BounceOut(t);
    case Ease::BounceInOut:
        if (t < 0.5f) return (1 - BounceOut(1 - 2 * t)) / 2;
        return (1 + BounceOut(2 * t - 1)) / 2;
    }
    Log::Error("EaseValue: unknown easing curve " + std::to_string(static_cast<int>(ease)) + ", using Linear");
    return t;
}

Ease EaseFromId(int id) {
    // The range test is enough because the ids run from 0 to kEaseCount - 1 without gaps; a new
    // curve must take the next id and raise the count.
    if (id >= 0 && id < kEaseCount) return static_cast<Ease>(id);
    Log::Error("Unknown easing curve id " + std::to_string(id) + ", using QuadOut");
    return Ease::QuadOut;
}

} // namespace eng
