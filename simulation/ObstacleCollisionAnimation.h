#pragma once
// Fires the hit animation of an obstacle model from the side the car came from. Sits on the
// object of the model's animator.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Animator;
}

class ObstacleCollisionAnimation : public eng::Component {
public:
    eng::Animator* animator = nullptr; // taken from this object when the component is made

    void Awake() override;
    // direction: where the car came from, in the obstacle's own frame: (0, 0, 1) its front,
    // (0, 0, −1) its back, (−1, 0, 0) its left, (1, 0, 0) its right. Anything else fires nothing.
    void Collide(eng::Vec3 direction);

    static int CollidedTrigger();
    static int Collided90DegreesTrigger();
    static int Collided180DegreesTrigger();
    static int Collided270DegreesTrigger();
};
