#pragma once
// A finger's gestures as the pointer events that the engine's input takes, one event per frame:
// the taps, swipes and button presses of the headless driver and of the autoplay bot. The places
// to press are checked the way the game itself will see the press: through the UI event system
// and, for a car, through the touch handler's ray from the game camera.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Input.h"

namespace eng {
class GameObject;
class RectTransform;
class Scene;
} // namespace eng
class MovableController;

struct PointerStep {
    eng::PointerEventType type = eng::PointerEventType::Down;
    eng::Vec2 position{0, 0};
    eng::Vec2 scrollDelta{0, 0}; // Scroll: wheel notches, y > 0 back toward the top of a list
};
using PointerGesture = std::vector<PointerStep>;

// Pixels the finger travels in a car swipe, and the frames its drag takes.
inline constexpr float kCarSwipeLength = 120;
inline constexpr int kCarSwipeSteps = 4;

// Queues one event into eng::Input; the next frame delivers it.
void PushPointer(const PointerStep& step);

// Press, release.
PointerGesture TapGesture(eng::Vec2 point);
// One turn of the wheel by `notches` with the pointer at the point.
PointerGesture ScrollGesture(eng::Vec2 point, float notches);
// One wheel notch over the list toward the item, a child of its content; empty once the item
// lies wholly inside the list, from top to bottom.
PointerGesture ScrollTowardGesture(const eng::RectTransform& list, const eng::RectTransform& item);
// Press at from, drag to `to` in `steps` even steps, release there.
PointerGesture SwipeGesture(eng::Vec2 from, eng::Vec2 to, int steps);

// The swipe that orders the car to drive along direction (a world axis): pressed on a point of
// the car where the swipe input gets the press and its ray picks this car, then dragged
// kCarSwipeLength pixels along the screen image of the direction. Empty, with the reason in
// `error`, when the car shows no such point.
PointerGesture CarSwipeGesture(eng::Scene& scene, const MovableController& car, const eng::Vec3& direction,
                               std::string& error);

// A press and release on a point of the car found as for CarSwipeGesture (what picks a car for
// the armed magnet). Empty, with the reason in `error`, when the car shows no such point.
PointerGesture CarTapGesture(eng::Scene& scene, const MovableController& car, std::string& error);

// The centre of a shown button, when a press there goes to it; false with the reason in `error`
// ("is not a button", "is not shown", "is off the screen", "does not get the press ...", which
// names the object that gets it, or the one without a press handler that covers it).
bool ButtonPressPoint(eng::Scene& scene, eng::GameObject& button, eng::Vec2& point, std::string& error);

// A point of the screen whose press goes to the swipe input and picks no car: where a tap starts
// the game or moves on from the win screen. False when every button or car covers the points tried.
bool FreeTouchPoint(eng::Scene& scene, eng::Vec2& point);
