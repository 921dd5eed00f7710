// What happens when a driving car touches something: the hit object tilts, the driver snaps back
// onto the grid, bumps and stands still; and the tilt of a car that is hit.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/GameAudioController.h"
#include "simulation/GameLayers.h"
#include "simulation/ImpactTilt.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleController.h"
#include "simulation/RobotController.h"

namespace {

constexpr float kBumpDistance = 0.3f;
constexpr float kBumpHalf = 0.075f;
// An edge on the grid may lie this far off its cell boundary by float rounding.
constexpr float kCellTolerance = 0.01f;

// Rounds halves to even, as the default floating-point rounding mode does.
float RoundHalfEven(float v) { return std::nearbyint(v); }

} // namespace

eng::Vec3 MovableController::SnapToGrid(const eng::Vec3& position, const eng::Vec3& offset,
                                        const eng::Vec3& direction) {
    return {RoundHalfEven(position.x - offset.x - direction.x / 3) + offset.x, offset.y,
            RoundHalfEven(position.z - offset.z - direction.z / 3) + offset.z};
}

void MovableController::OnCollisionEnter(const eng::Collision& collision) {
    Contact(collision.gameObject, collision.collider);
}

eng::Collider* MovableController::TouchingAhead() const {
    const eng::Vec3 centre = Position();
    for (eng::Collider* own : GetGameObject()->GetComponents<eng::Collider>()) {
        if (own->isTrigger || !own->IsActiveAndEnabled()) continue;
        const eng::OrientedBox box = own->WorldBox();
        for (eng::Collider* other : eng::Physics::OverlapBox(box.center, box.halfExtents, box.rotation,
                                                             kBlockingLayers, false)) {
            if (other->GetGameObject() == GetGameObject()) continue;
            // Only what the car drives into: a neighbour bumping into its back does not hold it.
            if (glm::dot(other->WorldBox().center - centre, movementDirection) > 0) return other;
        }
    }
    return nullptr;
}

void MovableController::Contact(eng::GameObject* other, eng::Collider* otherCollider) {
    // Parked and leaving cars never react; only the driver does.
    if (isFinishing_ || !isMoving) return;

    const bool hitObstacle = other->layer == GameLayers::kObstacle;
    MovableController* car = hitObstacle ? nullptr : other->GetComponent<MovableController>();
    if (hitObstacle) {
        ObstacleController* obstacle = other->GetComponent<ObstacleController>();
        if (obstacle && !obstacle->IsTilting()) obstacle->Collide(movementDirection);
    } else if (!otherCollider->GetGameObject()->CompareTag("WorldSpaceButton")) {
        if (car && !car->IsTilting() && !car->IsMoving()) car->Collide(movementDirection);
    }

    // A contact during the bump only tilts what it touched.
    if (isCollisionMovement) return;

    if (hitObstacle) {
        GameAudioController::PlayObstacleHitAudio(Position());
    } else {
        if (hitParticle) {
            eng::Transform* particle = hitParticle->GetTransform();
            eng::Vec3 local = particle->LocalPosition();
            local.z = isMovingBackwards ? -std::fabs(local.z) : std::fabs(local.z);
            particle->SetLocalPosition(local);
            hitParticle->Play();
        }
        GameAudioController::PlayHornShortAudio(Position());
    }

    if (rb) rb->velocity = eng::Vec3(0);
    // Other contacts of this same step still count as made while driving.
    eng::Tweens::NextFixedStep([this] { isMoving = false; }, this);

    const eng::Vec3 snapped = SnapToGrid(Position(), offset, movementDirection);
    SetPosition(car ? SnapBehind(snapped, *car) : snapped);
    // A car that hits the grandma goes back, on a retry, to where the fatal move began.
    if (!other->GetComponent<RobotController>()) lastPos = Position();
    isCollisionMovement = true;
    StartRoutine(CollisionMovement());
    GameAudioController::VibrateShort();
}

eng::Vec3 MovableController::RestingPosition() const {
    const bool driving = isMoving && !isCollisionMovement;
    return SnapToGrid(Position(), offset, driving ? movementDirection : eng::Vec3(0));
}

eng::Vec3 MovableController::SnapBehind(eng::Vec3 snapped, const MovableController& hit) const {
    const eng::Vec3& d = movementDirection;
    if (hit.IsFinishing() || glm::dot(hit.Position() - Position(), d) <= 0) return snapped;
    const eng::Vec3 rest = hit.RestingPosition();
    // The offset runs from a corner of the footprint to its centre: half the footprint each way.
    const eng::Vec3 half = glm::abs(hit.offset), ownHalf = glm::abs(offset);
    auto reach = [](const eng::Vec3& halfExtents, const eng::Vec3& axis) {
        return halfExtents.x * std::fabs(axis.x) + halfExtents.z * std::fabs(axis.z);
    };
    // Only a car whose cells are in this car's lane: one that pokes into the lane in its bump
    // stands beside it once still.
    const eng::Vec3 across(d.z, 0, -d.x);
    if (std::fabs(glm::dot(rest - snapped, across)) >= reach(ownHalf, across) + reach(half, across) - kCellTolerance)
        return snapped;
    const float boundary = std::floor(glm::dot(rest, d) - reach(half, d) + kCellTolerance);
    const float front = glm::dot(snapped, d) + reach(ownHalf, d);
    if (front > boundary + kCellTolerance) snapped -= d * std::ceil(front - boundary - kCellTolerance);
    return snapped;
}

eng::Routine MovableController::BumpLeg(eng::Vec3 from, eng::Vec3 to) {
    float time = 0;
    co_await eng::Wait::Frame();
    while (true) {
        time += eng::Time::deltaTime;
        SetPosition(from + (to - from) * (time / kBumpHalf));
        if (time >= kBumpHalf) co_return;
        co_await eng::Wait::Frame();
    }
}

eng::Routine MovableController::CollisionMovement() {
    const eng::Vec3 rest = Position();
    co_await BumpLeg(rest, rest + movementDirection * kBumpDistance);
    co_await BumpLeg(Position(), rest);
    SetPosition(rest);
    isCollisionMovement = false;
}

void MovableController::Collide(eng::Vec3 direction) {
    isTilting_ = true;
    StartRoutine(ImpactTilt::Play(
        collidablePart, [this, direction] { return ImpactTilt::CarTiltVector(Euler().y, direction); },
        [this] { isTilting_ = false; }));
}
