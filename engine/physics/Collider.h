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

protected:
    // Every change of what LocalBox returns goes through here: the physics world keeps a copy
    // of the box and looks again only at colliders that said they changed or whose transforms moved.
    void LocalBoxChanged();
};

class BoxCollider final : public Collider {
public:
    // In the object's local space.
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);
    // In the object's local space; the lossy scale applies.
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size);

    OrientedBox WorldBox() const override;
    OrientedBox LocalBox() const override { return {center_, size_ * 0.5f, Quat(1, 0, 0, 0)}; }

private:
    Vec3 center_{0, 0, 0};
    Vec3 size_{1, 1, 1};
};

} // namespace eng
