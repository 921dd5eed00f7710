#pragma once
// Marks the object that receives the contacts of its colliders and its children's, and moves it
// on the fixed step. There is no solver: nothing pushes a body but its own velocity and moves.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Rigidbody final : public Component {
public:
    // A kinematic body ignores its velocities; MovePosition and MoveRotation still apply.
    bool isKinematic = false;
    Vec3 velocity{0, 0, 0};        // units per second, world space
    Vec3 angularVelocity{0, 0, 0}; // radians per second about a world axis

    // Applied at the next fixed step; the last call before the step wins.
    void MovePosition(const Vec3& position) { pendingPosition_ = position; }
    void MoveRotation(const Quat& rotation) { pendingRotation_ = rotation; }
    // Where the body stands after the pending moves, so that moves made every frame add up.
    Vec3 Position() const;
    Quat Rotation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Advance(float dt);

    std::optional<Vec3> pendingPosition_;
    std::optional<Quat> pendingRotation_;
};

} // namespace eng
