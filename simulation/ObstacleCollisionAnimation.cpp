/*
 * Maps the four axis directions of a hit to one animator trigger each. ObstacleController::Collide
 * has already turned the direction by the obstacle's yaw, so the comparisons here need no rotation
 * of their own.
 */
#include "simulation/ObstacleCollisionAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

int ObstacleCollisionAnimation::CollidedTrigger() {
    // The name is hashed on the first call and the id kept for later hits.
    static const int id = eng::Animator::StringToHash("Collided Trigger");
    return id;
}

int ObstacleCollisionAnimation::Collided90DegreesTrigger() {
    static const int id = eng::Animator::StringToHash("Collided 90 Degrees Trigger");
    return id;
}

int ObstacleCollisionAnimation::Collided180DegreesTrigger() {
    static const int id = eng::Animator::StringToHash("Collided 180 Degrees Trigger");
    return id;
}

int ObstacleCollisionAnimation::Collided270DegreesTrigger() {
    static const int id = eng::Animator::StringToHash("Collided 270 Degrees Trigger");
    return id;
}

void ObstacleCollisionAnimation::Awake() { animator = GetGameObject()->GetComponent<eng::Animator>(); }

void ObstacleCollisionAnimation::Collide(eng::Vec3 direction) {
    if (!animator) return;
    // For an obstacle at yaw 0 hit by a car driving along +X, the caller passes (−1, 0, 0), which
    // picks the 90 degrees trigger.
    if (eng::SameVector(direction, {0, 0, 1}))
        animator->SetTrigger(CollidedTrigger());
    else if (eng::SameVector(direction, {0, 0, -1}))
        animator->SetTrigger(Collided180DegreesTrigger());
    else if (eng::SameVector(direction, {-1, 0, 0}))
        animator->SetTrigger(Collided90DegreesTrigger());
    else if (eng::SameVector(direction, {1, 0, 0}))
        animator->SetTrigger(Collided270DegreesTrigger());
}
