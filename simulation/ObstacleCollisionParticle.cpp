/*
 * Replays a particle effect on each hit, using the angles stored in Awake as its base.
 */
#include "simulation/ObstacleCollisionParticle.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ObstacleCollisionParticle::Awake() {
    particle = GetGameObject()->GetComponent<eng::ParticleSystem>();
    if (particle) initialRotation = particle->GetTransform()->LocalEulerAngles();
}

void ObstacleCollisionParticle::Collide(eng::Vec3 rotation) {
    if (!particle) return;
    // With changeRotation set, heading 90 on authored angles (−90, 0, 0) gives (−90, 90, 0).
    if (changeRotation) particle->GetTransform()->SetEulerAngles(rotation + initialRotation);
    particle->Play(true);
}
