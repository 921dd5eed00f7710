#pragma once
// Ray and box queries against the colliders of the current scene, at their current poses.
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace eng {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0}; // outward normal of the face the ray entered
    float distance = 0;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest box the ray enters within maxDistance. A box holding the origin is not hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kAll, bool hitTriggers = true);
    // Every box the ray enters within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = LayerMask::kAll, bool hitTriggers = true);
    // Every collider whose box overlaps the given box (touching faces do not count), by creation order.
    static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                             const Quat& orientation = Quat(1, 0, 0, 0),
                                             int layerMask = LayerMask::kAll, bool hitTriggers = true);
};

} // namespace eng
