#pragma once
// A behaviour attached to a GameObject. The scene calls its hooks in the frame order.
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
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}

    // Timed sequences run on this component and stop when it is disabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;       // OnEnable has run and OnDisable has not
    bool destroyed_ = false;  // Destroy was called; freed at the end of the frame
};

} // namespace eng
