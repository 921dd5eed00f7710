#pragma once
// The easing curves: a time fraction in, a progress fraction out (0 at 0, 1 at 1). The ids are
// stored in tuning records, so their values and order never change; the odd names are the ones
// the records use (QuadOutIn is the ordinary quad in-out).
namespace eng {

enum class Ease : int {
    Linear = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadOutIn = 3,
    CubicIn = 4,
    CubicOut = 5,
    CubicInOut = 6,
    QuartIn = 7,
    QuartOut = 8,
    QuartInOut = 9,
    QuintIn = 10,
    QuintOut = 11,
    QuintInOut = 12,
    SineIn = 13,
    SineOut = 14,
    SineInOut = 15,
    CircIn = 16,
    CircOut = 17,
    CircInOut = 18,
    ExpoIn = 19,
    ExpoOut = 20,
    ExpoInOut = 21,
    ElasticIn = 22,
    ElasticOut = 23,
    ElastinInOut = 24,
    BackIn = 25,
    BackOut = 26,
    BackInOut = 27,
    BounceIn = 28,
    BounceOut = 29,
    BounceInOut = 30,
};

inline constexpr int kEaseCount = 31;

// Penner's equations. t is not clamped: past 1 the last piece of the curve goes on, which
// hand-written animations that overshoot their duration by a frame rely on.
float EaseValue(Ease ease, float t);

// The curve with this id; an unknown id is logged and gives QuadOut, the tweens' default.
Ease EaseFromId(int id);

} // namespace eng
