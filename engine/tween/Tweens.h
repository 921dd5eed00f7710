#pragma once
// Tweens of the current scene. Every tween eases with QuadOut unless told otherwise.
//
//     Tweens::Scale(frame, Vec3(1, 0, 1), 0.1f).From(Vec3(1)).OnComplete([this] { HideMe(); });
//     Tweens::LocalRotate(shine, {0, 0, 360}, 5, RotateMode::RawEuler).SetEase(Ease::Linear).SetLoops(-1);
//
// Transform tweens target the transform's GameObject; To() may name a target object, which makes
// the tween die with it and answer to Kill(target). A widget tween (an anchored move, say) is a
// To() over the widget's getter and setter with the widget as its target.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class IFadeable;
class Object;
class Transform;

namespace Tweens {

Tween Move(Transform* transform, const Vec3& end, float duration);
Tween LocalMove(Transform* transform, const Vec3& end, float duration);
// Euler angles in degrees.
Tween Rotate(Transform* transform, const Vec3& end, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform* transform, const Vec3& end, float duration, RotateMode mode = RotateMode::Shortest);
// The local scale.
Tween Scale(Transform* transform, const Vec3& end, float duration);
Tween Scale(Transform* transform, float end, float duration);
// A fadeable that is a Component is the tween's target.
Tween Fade(IFadeable* target, float endAlpha, float duration);

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
         const Object* target = nullptr);
Tween To(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, const Vec2& end, float duration,
         const Object* target = nullptr);
Tween To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& end, float duration,
         const Object* target = nullptr);
Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end, float duration,
         const Object* target = nullptr);

Sequence CreateSequence(const Object* target = nullptr);

// After this many seconds of game time.
Tween DelayedCall(float seconds, std::function<void()> callback, const Object* target = nullptr);
// In the tween phase of the next frame.
Tween NextFrame(std::function<void()> callback, const Object* target = nullptr);
// On the next fixed step (the one after the current step when called during a fixed step).
Tween NextFixedStep(std::function<void()> callback, const Object* target = nullptr);

// Every tween, sequence and call with this target; tweens inside sequences are only killed.
void Kill(const Object* target, bool complete = false);
// The tweens of the transform's GameObject.
void Kill(const Transform* target, bool complete = false);
void KillAll(bool complete = false);
// Top-level tweens, sequences and calls that have not ended.
int ActiveCount();

} // namespace Tweens
} // namespace eng
