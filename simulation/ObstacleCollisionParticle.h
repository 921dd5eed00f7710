#pragma once
// The burst an obstacle gives off when hit, optionally turned to the heading of the car. Sits on
// the particle effect's own object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class ParticleSystem;
}

class ObstacleCollisionParticle : public eng::Component {
public:
    eng::ParticleSystem* particle = nullptr; // taken from this object when the component is made
    bool changeRotation = false;
    eng::Vec3 initialRotation{0, 0, 0}; // the particle node's local euler angles as authored

    void Awake() override;
    // rotation: (0, heading of the car, 0).
    void Collide(eng::Vec3 rotation);
};
