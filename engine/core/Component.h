#pragma once
// A behaviour attached to a GameObject. The scene calls its hooks in the frame order
// (ARCHITECTURE.md, "The frame").
//
// Hooks, when each runs:
// - Awake: once, when the component is first on an active object (at AddComponent when the
//   object is active, else when it first becomes active), before its first OnEnable.
// - OnEnable / OnDisable: each time the component becomes live (enabled on an object active in
//   the hierarchy) and stops being live; they alternate, OnEnable first.
// - Start: once, right before the component's first Update, FixedUpdate or LateUpdate.
// - Update / FixedUpdate / LateUpdate: every frame / fixed step, to the components live when the
//   pass began, in object creation order and then component order.
// - OnDestroy: when the component is freed at the end of the frame (after OnDisable), only if
//   it was ever awoken.
// What a hook may do: create objects and components (they are woken at once and join the next
// pass), destroy any object or component (marked; freed at the end of the frame, the hooks of
// this frame skip it from then on), enable, disable, activate or deactivate anything (takes
// effect at once: a component disabled during a pass gets no further hook in it). Pointers to
// other components stay valid until the end of the frame in which they are destroyed; keep an
// eng::Handle to notice it across frames.
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;
struct Collision;
class Collider;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contact callbacks, called in the fixed step after the bodies have moved (see
    // PhysicsWorld.h), once when a pair of colliders begins touching, to every live component on
    // the object of each side's rigid body: each side with a body hears of it, one after the
    // other; a side without a body hears nothing.
    // OnCollisionEnter: both colliders are solid. The Collision is valid during the call only:
    // keep values (points, normals) or eng::Handles, never its pointers or the struct itself.
    // OnTriggerEnter: either collider is a trigger; other is the other side's collider.
    // A callback may move, disable, deactivate or destroy either side or anything else; delivery
    // of that pair stops as soon as either collider has left the world.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}

    // Timed sequences run on this component and stop when it is disabled. StartRoutine runs the
    // routine at once up to its first wait; waiting routines resume in the frame's routine phase
    // in the order they were started (one started during that phase first resumes next frame),
    // those waiting for Wait::FixedStep in the fixed step after physics (RoutineScheduler.h).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    uint64_t order_ = 0;      // attach order among all components of the scene
    uint32_t type_ = 0;       // its own type's number (ComponentType)
    uint8_t hooks_ = 0;       // the per-frame hooks its type overrides (ComponentHooks)
    uint8_t listed_ = 0;      // the scene's hook lists it is on
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;       // OnEnable has run and OnDisable has not
    bool destroyed_ = false;  // Destroy was called; freed at the end of the frame
};

// The per-frame hooks, as bits: the scene keeps a list of the live components of each.
enum ComponentHook : uint8_t { kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4 };

// The hooks that T overrides. A hook T cannot be seen to inherit (declared in T or a base between,
// or not accessible from here) counts as overridden: a component is never left out of a pass.
template <class T>
constexpr uint8_t ComponentHooks() {
    constexpr bool fixed = requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
    constexpr bool update = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
    constexpr bool late = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
    return static_cast<uint8_t>((fixed ? 0 : kHookFixedUpdate) | (update ? 0 : kHookUpdate) | (late ? 0 : kHookLateUpdate));
}

} // namespace eng
