#pragma once
// The pedestrian who walks to and fro across the lot, shown as a grandma. She is an obstacle
// (her ObstacleController places her and tilts her when hit) that walks straight ahead and turns
// round when she bumps into anything or reaches the road. A driving car that hits her ends the
// attempt: she turns to it, attacks, flings it out of sight and opens the retry screen, whose
// retry puts her and that car back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/framework/EventConnection.h"

namespace eng {
class Animator;
class Rigidbody;
class Transform;
} // namespace eng
class MovableController;

class RobotController : public eng::Component {
public:
    // The animator parameters her model reacts to: a bool while she walks, a trigger when she hits.
    static int WalkingParameter();
    static int AttackParameter();

    static constexpr float kStartDelay = 2;       // from being placed to the first step
    static constexpr float kRetryDelay = 1;       // from a retry or a replay to walking again
    static constexpr float kTurnDuration = 0.1f;
    static constexpr float kGlideHome = 0.1f;     // a replay brings her back this fast
    static constexpr float kTurnHome = 0.1f;
    static constexpr float kSettleHome = 0.6f;
    static constexpr float kAttackPause = 0.5f;   // stops walking before she turns to the car
    static constexpr float kFaceCar = 0.5f;
    static constexpr float kFaceCarPause = 0.7f;
    static constexpr float kFlingDuration = 0.5f;
    static constexpr float kFlingHeight = 50;

    float moveSpeed = 1; // units per second
    eng::Vec3 movedirection{0, 0, 0};
    bool canHit = false; // contacts and road triggers are acted on

    bool CanMove() const { return canMove; }
    bool IsForward() const { return isForward; }
    eng::Vec3 ResetPosition() const { return resetPos; }
    MovableController* LastHitCar() const { return lastHitCar.Get(); }

    // Takes the pose she was placed in as her start and first direction; she sets off 2 s later.
    void Init();
    // Sets off in her first direction.
    void Move();
    // Back to the start after the retry screen; the car that hit her goes back to where it stood.
    void Retry();
    // Back to the start for a replay of the level.
    void ResetPos();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider* other) override;

private:
    void TurnAround();
    void SetWalking(bool walking);
    // Stops the attack, the turn and the delayed start that are still pending.
    void CancelPending();
    void MoveLater(float seconds);
    eng::Routine AttackAmi(eng::Transform* target);
    eng::Routine Reset();

    EventConnection resetConnection_;
    EventConnection retryConnection_;
    eng::Rigidbody* _rb = nullptr;
    eng::Animator* _animator = nullptr;
    bool canMove = false;
    bool isForward = true;
    eng::Vec3 f_rotaion{0, 0, 0};
    eng::Vec3 b_rotaion{0, 0, 0};
    eng::Vec3 f_direction{0, 0, 1};
    eng::Vec3 b_direction{0, 0, -1};
    eng::Vec3 resetPos{0, 0, 0};
    eng::Handle<MovableController> lastHitCar;
    eng::Tween turn_;
    eng::Tween start_;
    eng::RoutineHandle attack_;
};
