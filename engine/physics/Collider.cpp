#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Rigidbody* Collider::AttachedRigidbody() const { return GetGameObject()->GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { GetGameObject()->GetScene()->System<PhysicsWorld>().Add(this); }

void Collider::OnDisable() {
    if (auto* world = GetGameObject()->GetScene()->FindSystem<PhysicsWorld>()) world->Remove(this);
}

OrientedBox BoxCollider::WorldBox() const {
    const Transform& t = *GetTransform();
    return {t.TransformPoint(center), glm::abs(size * t.LossyScale()) * 0.5f, t.Rotation()};
}

} // namespace eng
