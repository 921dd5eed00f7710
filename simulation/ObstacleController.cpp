#include "simulation/ObstacleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "foundation/framework/EventCenter.h"
#include "game/LevelController.h"
#include "level/GridPlacement.h"
#include "level/Level.h"
#include "simulation/GameLayers.h"
#include "simulation/ImpactTilt.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleCollisionAnimation.h"
#include "simulation/ObstacleCollisionParticle.h"
#include "simulation/RobotController.h"
#include "simulation/Yaw.h"

eng::Quat ObstacleController::Rotation() const { return GetTransform()->Rotation(); }
eng::Vec3 ObstacleController::EulerAngles() const { return GetTransform()->EulerAngles(); }
void ObstacleController::SetEulerAngles(const eng::Vec3& euler) { GetTransform()->SetEulerAngles(euler); }
eng::Vec3 ObstacleController::Position() const { return GetTransform()->Position(); }
void ObstacleController::SetPosition(const eng::Vec3& position) { GetTransform()->SetPosition(position); }

void ObstacleController::Init(const ObstacleData* obstacleData) {
    data_ = obstacleData;
    ReInit();
}

void ObstacleController::ReInit() {
    if (!data_ || !data_->element) {
        eng::Log::Error("ObstacleController.Init on '" + GetGameObject()->name + "': no placement record");
        return;
    }
    if (!LevelController::CurrentLevel) {
        eng::Log::Error("ObstacleController.Init on '" + GetGameObject()->name + "': no current level");
        return;
    }
    // Re-arming replaces whatever schedule ran before instead of running a second one.
    StopSequences();
    const GridPlacement placement = PlaceOnGrid(*data_, LevelController::CurrentLevel->size.y);
    SetEulerAngles(placement.euler);
    offset = placement.offset;
    SetPosition(placement.position);

    if (isMoving && !movementData.empty()) StartRoutine(Move());
    if (isSpecialBollard) {
        if (movementData.size() < 2) {
            eng::Log::Error("The special bollard '" + GetGameObject()->name + "' needs two movement steps");
        } else {
            // It starts in the pose of step 1 and blocks as that step does, whatever the last
            // level left it in; a release from that level does not carry over. Placed again
            // under a car (the lot's obstacles are made anew when the environment skin changes
            // during a level), it starts in the pose of step 0 and rises once the car has gone.
            canMove = false;
            const bool underCar = movementData[1].isInteractable && IsCarInside();
            const MovementData& pose = movementData[underCar ? 0 : 1];
            if (movablePart) movablePart->SetLocalPosition(pose.position);
            if (blockingCollider) blockingCollider->SetEnabled(pose.isInteractable);
            StartRoutine(underCar ? RiseOnceClear() : BollardMove());
        }
    }
    if (isRobot) {
        if (RobotController* robot = GetGameObject()->GetComponent<RobotController>())
            robot->Init();
        else
            eng::Log::Error("The robot obstacle '" + GetGameObject()->name + "' has no RobotController");
    }
    isTilting_ = false;
}

void ObstacleController::Disable() {
    isTilting_ = false;
    StopSequences();
}

void ObstacleController::StopSequences() {
    StopAllRoutines();
    if (movablePart) eng::Tweens::Kill(movablePart);
    // A tilt cut short must not come back with the pooled obstacle.
    if (collidablePart) collidablePart->SetLocalEulerAngles(eng::Vec3(0));
}

void ObstacleController::OnEnable() {
    if (isSpecialBollard)
        moveNumConnection_ = EventCenter::GetInstance()->AddEventListener("MoveNum", this, &ObstacleController::CheckMove);
}

void ObstacleController::OnDisable() {
    moveNumConnection_.Disconnect();
}

void ObstacleController::CheckMove(int nowMove) {
    if (nowMove % 2 == 0) canMove = true;
}

// The collider's centre offset is added without turning it: the blocking colliders are centred
// over their footprint, where turning changes nothing.
bool ObstacleController::IsCarInside() const {
    if (!blockingCollider) return false;
    return !eng::Physics::OverlapBox(Position() + blockingCollider->Center(), blockingCollider->Size() * 0.5f, Rotation(),
                                     1 << GameLayers::kMoveable)
                .empty();
}

eng::Routine ObstacleController::WaitUntilNoCarInside() {
    while (IsCarInside()) co_await eng::Wait::Seconds(kCarCheckPeriod);
}

// A disabled component runs no sequences, so the schedule simply ends with it.
eng::Routine ObstacleController::Move() {
    size_t i = 0;
    while (true) {
        const MovementData step = movementData[i];
        if (blockingCollider && !blockingCollider->Enabled() && step.isInteractable) co_await WaitUntilNoCarInside();
        if (movablePart) eng::Tweens::LocalMove(movablePart, step.position, step.duration).SetEase(step.easeFunction);
        if (blockingCollider) blockingCollider->SetEnabled(step.isInteractable);
        co_await eng::Wait::Seconds(step.duration);
        co_await eng::Wait::Frame();
        i = (i + 1) % movementData.size();
    }
}

eng::Routine ObstacleController::RiseOnceClear() {
    co_await WaitUntilNoCarInside();
    co_await BollardStep(movementData[1]);
    co_await BollardMove();
}

eng::Routine ObstacleController::BollardStep(MovementData step) {
    // A rising bollard blocks from its first moment, a sinking one until it is down.
    eng::Tween tween;
    if (movablePart) tween = eng::Tweens::LocalMove(movablePart, step.position, step.duration).SetEase(step.easeFunction);
    if (blockingCollider) {
        if (step.isInteractable)
            blockingCollider->SetEnabled(true);
        else if (tween.IsActive())
            tween.OnComplete([collider = blockingCollider] { collider->SetEnabled(false); });
        else
            blockingCollider->SetEnabled(false);
    }
    co_await eng::Wait::Seconds(step.duration);
    co_await eng::Wait::Frame();
}

eng::Routine ObstacleController::BollardMove() {
    size_t i = 0;
    while (true) {
        co_await eng::Wait::Until([this] { return canMove; });
        canMove = false;
        const MovementData step = movementData[i];
        co_await eng::Wait::Seconds(kBollardDelay);
        if (blockingCollider && !blockingCollider->Enabled() && step.isInteractable) co_await WaitUntilNoCarInside();
        co_await BollardStep(step);
        i = (i + 1) % movementData.size();
    }
}

void ObstacleController::Collide(eng::Vec3 direction) {
    isTilting_ = true;
    const float yaw = EulerAngles().y;
    // The heading of the car that hit.
    const float hitYaw = direction.x == 1 ? 90 : direction.x == -1 ? 270 : direction.z == 1 ? 0 : 180;

    // The direction the car came from, in the obstacle's own frame.
    if (collisionAnimation) collisionAnimation->Collide(Yaw::Rotate(hitYaw - yaw, {0, 0, -1}));
    if (collisionParticle) collisionParticle->Collide({0, hitYaw, 0});

    StartRoutine(ImpactTilt::Play(
        collidablePart, [this, direction] { return ImpactTilt::ObstacleTiltVector(EulerAngles().y, direction); },
        [this] { isTilting_ = false; }));
}
