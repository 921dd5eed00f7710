#pragma once
// What a contact callback is told about the collider it began touching. Valid during the call
// only (Component::OnCollisionEnter): keep values or eng::Handles, not its pointers.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0}; // unit, from the other collider toward the receiver's collider
    float separation = 0; // negative: how deep the boxes overlap
};

struct Collision {
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the body owning the other collider, if any
    GameObject* gameObject = nullptr; // the other body's object, or the other collider's without a body
    Collider* thisCollider = nullptr; // the receiver's collider that was touched
    std::vector<ContactPoint> contacts;
};

} // namespace eng
