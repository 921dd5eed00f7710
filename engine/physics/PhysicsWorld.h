#pragma once
// The collision world of one scene. Each fixed step it applies the bodies' moves, syncs the
// boxes of the colliders that moved or changed (the scene's journal of moves and the colliders'
// setters tell it which), detects overlaps and tells the bodies about the pairs that began touching:
// OnCollisionEnter for solid pairs, OnTriggerEnter when either side is a trigger. A pair is
// reported when either side has a rigid body, to each side that has one.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

namespace eng {

class Collider;
class Rigidbody;

class PhysicsWorld : public SceneSystem {
public:
    // Two boxes touch when they overlap deeper than this: faces that only meet do not count.
    static constexpr float kTouchDepth = -1e-3f;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers);
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                      int layerMask, bool hitTriggers);

private:
    friend class Collider;
    friend class Rigidbody;
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void LocalBoxChanged(Collider* collider);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    void FixedStep();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
