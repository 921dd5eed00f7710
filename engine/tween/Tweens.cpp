/*
 * Turns each request into a TweenNode and hands it to the TweenManager of the current scene, whose
 * handle goes back to the caller. Value tweens get their kind, end value, duration and target
 * here, while scheduled calls are nodes that carry only a time and a completion callback. Nothing
 * is animated at this point, since the manager advances the nodes in its passes. Creating
 * functions make the manager when the scene has none, but killing and counting only look for an
 * existing one. A creation that fails logs an error and returns a default handle.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Fadeable.h"
#include "engine/tween/TweenManager.h"

namespace eng::Tweens {
namespace {

using detail::NodeKind;
using detail::TweenNode;

// Used by the creating functions only, because System makes a missing manager. The name passed in
// is that of the public function, so the log shows which call had no scene.
TweenManager* Manager(const char* what) {
    Scene* scene = Scene::Current();
    if (!scene) {
        Log::Error(std::string("Tweens::") + what + ": there is no current scene");
        return nullptr;
    }
    return &scene->System<TweenManager>();
}

// The end goes into given, not endValue, because the start values are taken only once the delay is
// over and a relative tween reads it as an offset. A negative duration such as -0.5 becomes 0.
std::unique_ptr<TweenNode> ValueNode(NodeKind kind, const Vec4& end, int components, float duration,
                                     const Object* target) {
    auto node = std::make_unique<TweenNode>();
    node->kind = kind;
    node->given = end;
    node->components = components;
    node->duration = std::max(0.0f, duration);
    node->target = target;
    return node;
}

// The transform is tested before the manager is fetched, so a null one makes no manager. The
// target is the GameObject rather than the transform, which lets Kill on either of them find the
// tween.
Tween TransformTween(const char* what, NodeKind kind, Transform* transform, const Vec3& end, float duration,
                     RotateMode mode = RotateMode::Shortest) {
    if (!transform) {
        Log::Error(std::string("Tweens::") + what + ": no transform");
        return {};
    }
    TweenManager* manager = Manager(what);
    if (!manager) return {};
    auto node = ValueNode(kind, Vec4(end, 0), 3, duration, transform->GetGameObject());
    node->transform = transform;
    node->rotateMode = mode;
    return manager->Add(std::move(node));
}

Tween Custom(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter, const Vec4& end, int components,
             float duration, const Object* target) {
    TweenManager* manager = Manager("To");
    if (!manager) return {};
    auto node = ValueNode(NodeKind::Custom, end, components, duration, target);
    node->getter = std::move(getter);
    node->setter = std::move(setter);
    return manager->Add(std::move(node));
}

// The node keeps its default kind, Call, and has no components to blend. Its duration is the
// waiting time and the callback is its onComplete, so the call runs when the tween completes.
Tween Call(const char* what, float seconds, bool fixedStep, std::function<void()> callback, const Object* target) {
    TweenManager* manager = Manager(what);
    if (!manager) return {};
    auto node = std::make_unique<TweenNode>();
    node->duration = std::max(0.0f, seconds);
    node->fixedStep = fixedStep;
    node->target = target;
    node->onComplete = std::move(callback);
    return manager->Add(std::move(node));
}

// Must run before the accessors are wrapped in lambdas: a wrapper is never empty itself, so an
// empty getter or setter would only show later, as a std::bad_function_call in the middle of a
// tween.
bool HasAccessors(bool getter, bool setter) {
    if (getter && setter) return true;
    Log::Error("Tweens::To: a getter and a setter are needed");
    return false;
}

} // namespace

Tween Move(Transform* transform, const Vec3& end, float duration) {
    return TransformTween("Move", NodeKind::Position, transform, end, duration);
}

Tween LocalMove(Transform* transform, const Vec3& end, float duration) {
    return TransformTween("LocalMove", NodeKind::LocalPosition, transform, end, duration);
}

Tween Rotate(Transform* transform, const Vec3& end, float duration, RotateMode mode) {
    return TransformTween("Rotate", NodeKind::Rotation, transform, end, duration, mode);
}

Tween LocalRotate(Transform* transform, const Vec3& end, float duration, RotateMode mode) {
    return TransformTween("LocalRotate", NodeKind::LocalRotation, transform, end, duration, mode);
}

Tween Scale(Transform* transform, const Vec3& end, float duration) {
    return TransformTween("Scale", NodeKind::Scale, transform, end, duration);
}

Tween Scale(Transform* transform, float end, float duration) { return Scale(transform, Vec3(end), duration); }

Tween Fade(IFadeable* target, float endAlpha, float duration) {
    if (!target) {
        Log::Error("Tweens::Fade: no target");
        return {};
    }
    TweenManager* manager = Manager("Fade");
    if (!manager) return {};
    // The cast gives null for a fadeable that is not an Object. Such a tween has no target to
    // watch or to kill by, so the fadeable must stay alive until the tween ends.
    auto node = ValueNode(NodeKind::Fade, Vec4(endAlpha, 0, 0, 0), 1, duration, dynamic_cast<const Object*>(target));
    node->fadeable = target;
    return manager->Add(std::move(node));
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
         const Object* target) {
    if (!HasAccessors(bool(getter), bool(setter))) return {};
    return Custom([get = std::move(getter)] { return Vec4(get(), 0, 0, 0); },
                  [set = std::move(setter)](const Vec4& v) { set(v.x); }, Vec4(end, 0, 0, 0), 1, duration, target);
}

Tween To(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, const Vec2& end, float duration,
         const Object* target) {
    if (!HasAccessors(bool(getter), bool(setter))) return {};
    return Custom([get = std::move(getter)] { return Vec4(get(), 0, 0); },
                  [set = std::move(setter)](const Vec4& v) { set(Vec2(v)); }, Vec4(end, 0, 0), 2, duration, target);
}

Tween To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& end, float duration,
         const Object* target) {
    if (!HasAccessors(bool(getter), bool(setter))) return {};
    return Custom([get = std::move(getter)] { return Vec4(get(), 0); },
                  [set = std::move(setter)](const Vec4& v) { set(Vec3(v)); }, Vec4(end, 0), 3, duration, target);
}

Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end, float duration,
         const Object* target) {
    if (!HasAccessors(bool(getter), bool(setter))) return {};
    // The channels travel as r, g, b, a in x, y, z, w, and with 4 components the alpha is blended
    // along with the colour.
    return Custom(
        [get = std::move(getter)] {
            Color c = get();
            return Vec4(c.r, c.g, c.b, c.a);
        },
        [set = std::move(setter)](const Vec4& v) { set(Color{v.x, v.y, v.z, v.w}); },
        Vec4(end.r, end.g, end.b, end.a), 4, duration, target);
}

Sequence CreateSequence(const Object* target) {
    TweenManager* manager = Manager("CreateSequence");
    return manager ? manager->CreateSequence(target) : Sequence();
}

Tween DelayedCall(float seconds, std::function<void()> callback, const Object* target) {
    return Call("DelayedCall", seconds, false, std::move(callback), target);
}

// A zero duration is enough: a tween first advances in the pass after the one it was made in, so
// the call waits for that pass instead of running at once.
Tween NextFrame(std::function<void()> callback, const Object* target) {
    return Call("NextFrame", 0, false, std::move(callback), target);
}

Tween NextFixedStep(std::function<void()> callback, const Object* target) {
    return Call("NextFixedStep", 0, true, std::move(callback), target);
}

// FindSystem keeps a kill from making a manager just to find it empty. Without a scene or a
// manager this does nothing.
void Kill(const Object* target, bool complete) {
    if (Scene* scene = Scene::Current())
        if (auto* manager = scene->FindSystem<TweenManager>()) manager->Kill(target, complete);
}

// Reaches everything that targets the GameObject, including a To() or a delayed call given that
// object, not just the transform tweens.
void Kill(const Transform* target, bool complete) {
    if (target) Kill(target->GetGameObject(), complete);
}

void KillAll(bool complete) {
    if (Scene* scene = Scene::Current())
        if (auto* manager = scene->FindSystem<TweenManager>()) manager->KillAll(complete);
}

int ActiveCount() {
    Scene* scene = Scene::Current();
    TweenManager* manager = scene ? scene->FindSystem<TweenManager>() : nullptr;
    return manager ? manager->ActiveCount() : 0;
}

} // namespace eng::Tweens
