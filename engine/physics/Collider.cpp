/*
 * Carries a collider's enabling, disabling and box edits to its scene's PhysicsWorld, which reads
 * the box back through WorldBox when it syncs.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Rigidbody* Collider::AttachedRigidbody() const { return GetGameObject()->GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { GetGameObject()->GetScene()->System<PhysicsWorld>().Add(this); }

void Collider::OnDisable() {
    // The lookup may find no world, and then there is no entry to take out.
    if (auto* world = GetGameObject()->GetScene()->FindSystem<PhysicsWorld>()) world->Remove(this);
}

void Collider::LocalBoxChanged() {
    if (auto* world = GetGameObject()->GetScene()->FindSystem<PhysicsWorld>()) world->LocalBoxChanged(this);
}

void BoxCollider::SetCenter(const Vec3& center) {
    if (center == center_) return;
    center_ = center;
    LocalBoxChanged();
}

void BoxCollider::SetSize(const Vec3& size) {
    if (size == size_) return;
    size_ = size;
    LocalBoxChanged();
}

OrientedBox BoxCollider::WorldBox() const {
    const Transform& t = *GetTransform();
    // abs keeps the half extents positive under a mirroring scale: size 2 with scale -3 gives 3,
    // not -3.
    return {t.TransformPoint(center_), glm::abs(size_ * t.LossyScale()) * 0.5f, t.Rotation()};
}

} // namespace eng
