/*
 * Moves a body along on each step. Position and Rotation answer with a pending move if there is
 * one, so a caller that adds to them builds on its earlier moves. Advance writes the pending pose
 * first, then turns and shifts a non-kinematic body from there.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Vec3 Rigidbody::Position() const { return pendingPosition_ ? *pendingPosition_ : GetTransform()->Position(); }
Quat Rigidbody::Rotation() const { return pendingRotation_ ? *pendingRotation_ : GetTransform()->Rotation(); }

void Rigidbody::OnEnable() { GetGameObject()->GetScene()->System<PhysicsWorld>().Add(this); }

void Rigidbody::OnDisable() {
    // Moves still pending are dropped, so re-enabling does not jump the body to an old target.
    pendingPosition_.reset();
    pendingRotation_.reset();
    if (auto* world = GetGameObject()->GetScene()->FindSystem<PhysicsWorld>()) world->Remove(this);
}

void Rigidbody::Advance(float dt) {
    Transform& t = *GetTransform();
    if (pendingPosition_) t.SetPosition(*pendingPosition_);
    if (pendingRotation_) t.SetRotation(*pendingRotation_);
    pendingPosition_.reset();
    pendingRotation_.reset();
    if (isKinematic) return;
    if (velocity != Vec3(0)) t.SetPosition(t.Position() + velocity * dt);
    float spin = glm::length(angularVelocity);
    // angleAxis needs a unit axis, and the spin check keeps a zero vector from being divided by
    // its own length. Multiplying on the left turns about the world axis.
    if (spin > 0) t.SetRotation(glm::angleAxis(spin * dt, angularVelocity / spin) * t.Rotation());
}

} // namespace eng
