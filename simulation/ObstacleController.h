#pragma once
// One obstacle on the lot (the walking grandma's body included): placed on the grid from its
// level record, tilted, animated and sparkled when a car hits it, and moved by a scripted
// schedule: a loop of its own for moving obstacles, or a step on every second move of the player
// for the special bollard. Its colliders are on the obstacle layer and sit on this object, so a
// contact names it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "foundation/framework/EventConnection.h"

namespace eng {
class BoxCollider;
class Transform;
} // namespace eng
class ObstacleCollisionAnimation;
class ObstacleCollisionParticle;
struct ObstacleData;

class ObstacleController : public eng::Component {
public:
    // One step of a scripted movement of movablePart.
    struct MovementData {
        eng::Ease easeFunction = eng::Ease::Linear;
        float duration = 0;
        eng::Vec3 position{0, 0, 0}; // local position of movablePart at the end of the step
        bool isInteractable = false; // blockingCollider blocks cars during this step

        eng::Ease EaseFunction() const { return easeFunction; }
        float Duration() const { return duration; }
        eng::Vec3 Position() const { return position; }
        bool IsSnteractable() const { return isInteractable; }
    };

    eng::Transform* collidablePart = nullptr; // tilts on impact; may be absent
    ObstacleCollisionAnimation* collisionAnimation = nullptr;
    ObstacleCollisionParticle* collisionParticle = nullptr;
    bool isMoving = false; // loops through movementData on its own
    eng::Transform* movablePart = nullptr;
    eng::BoxCollider* blockingCollider = nullptr;
    std::vector<MovementData> movementData;
    eng::Vec3 offset{0, 0, 0}; // footprint centre relative to the anchor corner
    bool isSpecialBollard = false;
    bool isRobot = false;
    bool canMove = false; // the special bollard may take its next step

    static constexpr float kBollardDelay = 0.7f;  // seconds from the releasing move to the step
    static constexpr float kCarCheckPeriod = 0.1f;

    bool IsTilting() const { return isTilting_; }
    const ObstacleData* Data() const { return data_; }

    eng::Quat Rotation() const;
    eng::Vec3 EulerAngles() const;
    void SetEulerAngles(const eng::Vec3& euler);
    eng::Vec3 Position() const;
    void SetPosition(const eng::Vec3& position);

    // Places and arms a fresh obstacle.
    void Init(const ObstacleData* obstacleData);
    // The same again with the current record.
    void ReInit();
    // Clears the tilt and stops the obstacle's sequences.
    void Disable();
    // A car driving along direction (a world unit axis) hit the obstacle.
    void Collide(eng::Vec3 direction);
    // The player's move count: every even count releases the special bollard's next step.
    void CheckMove(int nowMove);

    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine Move();
    eng::Routine BollardMove();
    // A bollard placed under a car: it rises as step 1 does once no car stands in it, then keeps
    // time with the moves as BollardMove.
    eng::Routine RiseOnceClear();
    // One step of the special bollard's schedule, from its tween to a frame after its end.
    eng::Routine BollardStep(MovementData step);
    // Waits, testing every kCarCheckPeriod, until no car stands in the blocking collider.
    eng::Routine WaitUntilNoCarInside();
    bool IsCarInside() const;
    // Stops the tilt and the scripted movement, and puts the tilting part back at rest.
    void StopSequences();

    EventConnection moveNumConnection_;
    bool isTilting_ = false;
    const ObstacleData* data_ = nullptr;
};
