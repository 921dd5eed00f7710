#pragma once
// Colliders put their object into the scene's physics world while they are enabled and their
// object is active. Every collider is an oriented box in the world.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Rigidbody;

struct OrientedBox {
    Vec3 center{0, 0, 0};
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    Quat rotation{1, 0, 0, 0};
};

class Collider : public Component {
public:
    // A trigger reports OnTriggerEnter instead of OnCollisionEnter and never blocks.
    bool isTrigger = false;

    // The body that receives this collider's contacts: on this object or its nearest ancestor.
    Rigidbody* AttachedRigidbody() const;
    // The box in world space, from the current transform.
    virtual OrientedBox WorldBox() const = 0;
    // The box in the object's own space: the world box is this under the transforms.
    virtual OrientedBox LocalBox() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider final : public Collider {
public:
    Vec3 center{0, 0, 0}; // in the object's local space
    Vec3 size{1, 1, 1};   // in the object's local space; the lossy scale applies

    OrientedBox WorldBox() const override;
    OrientedBox LocalBox() const override { return {center, size * 0.5f, Quat(1, 0, 0, 0)}; }
};

} // namespace eng
