/*
 * Walks an obstacle to and fro along the heading it was placed with, turning it round at contacts
 * and at the road, until it meets a car on the move. That contact starts a timed attack ending in
 * the fail panel. Init must come before the walk, since it stores the start position and the two
 * opposite headings that turning, Retry and Reset rely on. canMove gates the steps in Update,
 * canHit gates the reactions to contacts, and Move, run after a delay, switches both on.
 */
#include "simulation/RobotController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "foundation/framework/EventCenter.h"
#include "game/GameAudioController.h"
#include "screens/FailRetryPanel.h"
#include "simulation/MovableController.h"
#include "simulation/UITouchHandler.h"
#include "simulation/Yaw.h"

namespace {

// The euler angles that turn an object's +Z toward direction, up staying +Y.
eng::Vec3 LookEuler(const eng::Vec3& direction, const eng::Vec3& current) {
    const float across = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    // A zero direction has no heading, so the current angles stay. Otherwise (1, 0, 0) gives pitch
    // 0 and yaw 90, and a target lower down gives a positive pitch.
    if (across == 0 && direction.y == 0) return current;
    return {std::atan2(-direction.y, across) * eng::kRad2Deg, std::atan2(direction.x, direction.z) * eng::kRad2Deg, 0};
}

} // namespace

void RobotController::Awake() {
    _rb = GetGameObject()->GetComponent<eng::Rigidbody>();
    _animator = GetGameObject()->GetComponentInChildren<eng::Animator>();
}

void RobotController::OnEnable() {
    resetConnection_ = EventCenter::GetInstance()->AddEventListener("Reset", this, &RobotController::ResetPos);
    retryConnection_ = EventCenter::GetInstance()->AddEventListener("Retry", this, &RobotController::Retry);
    lastHitCar = {};
}

void RobotController::OnDisable() {
    resetConnection_.Disconnect();
    retryConnection_.Disconnect();
    lastHitCar = {};
    // With both flags down she neither steps nor reacts after being enabled again until Move has
    // run.
    canMove = false;
    canHit = false;
    if (_rb) _rb->isKinematic = true;
}

void RobotController::Init() {
    // A start, turn or attack left from an earlier placement would otherwise act on the new pose.
    CancelPending();
    const eng::Vec3 euler = GetTransform()->EulerAngles();
    f_direction = Yaw::Forward(euler.y);
    b_direction = -f_direction;
    movedirection = f_direction;
    f_rotaion = euler;
    b_rotaion = euler + eng::Vec3(0, 180, 0);
    resetPos = GetTransform()->Position();
    MoveLater(kStartDelay);
}

void RobotController::Move() {
    // Callers must have put movedirection back to f_direction first, or the next TurnAround would
    // pick the wrong side.
    isForward = true;
    canMove = true;
    canHit = true;
    if (_rb) _rb->isKinematic = false;
}

void RobotController::MoveLater(float seconds) {
    // Replaces a start still pending, so only the latest delay counts.
    start_.Kill();
    start_ = eng::Tweens::DelayedCall(seconds, [this] { Move(); }, this);
}

void RobotController::CancelPending() {
    start_.Kill();
    turn_.Kill();
    attack_.Stop();
}

void RobotController::SetWalking(bool walking) {
    if (_animator) _animator->SetBool(RobotController::WalkingParameter(), walking);
}

void RobotController::Update() {
    if (!canMove) return;
    const eng::Vec3 step = movedirection * eng::Time::deltaTime * moveSpeed;
    if (_rb)
        _rb->MovePosition(_rb->Position() + step);
    else
        GetTransform()->SetPosition(GetTransform()->Position() + step);
}

// She keeps walking, the new way, while she turns; until the turn ends nothing else turns her.
void RobotController::TurnAround() {
    canHit = false;
    if (_rb) _rb->isKinematic = true;
    // Target and direction are both read before isForward flips: placed at yaw 90, the first turn
    // aims at 270 and the next one back at 90.
    const eng::Vec3 target = isForward ? b_rotaion : f_rotaion;
    movedirection = isForward ? b_direction : f_direction;
    isForward = !isForward;
    turn_.Kill();
    turn_ = eng::Tweens::Rotate(GetTransform(), target, kTurnDuration).OnComplete([this, target] {
        // Sets the exact angles, so small errors don't add up over many turns.
        GetTransform()->SetEulerAngles(target);
        canHit = true;
        if (_rb) {
            _rb->isKinematic = false;
            // Clears any leftover speed, so the next leg is driven by the steps in Update.
            _rb->velocity = eng::Vec3(0);
            _rb->angularVelocity = eng::Vec3(0);
        }
    });
}

void RobotController::OnCollisionEnter(const eng::Collision& collision) {
    if (!canHit) return;
    // Dropped before the cause is known, so further contacts are ignored. After a turn it comes
    // back when the tween completes, after an attack only through Move.
    canHit = false;
    if (_rb) _rb->isKinematic = true;

    MovableController* car = collision.gameObject->GetComponent<MovableController>();
    // A parked car, one already leaving or an object that is no car just turns her round.
    if (car && car->isMoving && !car->IsFinishing()) {
        GameAudioController::PlayGrandmaHurt(GetTransform()->Position());
        canMove = false;
        UITouchHandler::Enabled = false;
        lastHitCar = car;
        attack_ = StartRoutine(AttackAmi(car->GetTransform()));
        return;
    }
    TurnAround();
}

void RobotController::OnTriggerEnter(eng::Collider* other) {
    if (canHit && other->GetGameObject()->CompareTag("Road")) TurnAround();
}

eng::Routine RobotController::AttackAmi(eng::Transform* target) {
    // The car is pooled, never freed mid-level, but it may be put away while she attacks.
    const eng::Handle<eng::GameObject> car = target->GetGameObject();
    SetWalking(false);
    UITouchHandler::Enabled = false;
    co_await eng::Wait::Seconds(kAttackPause);

    // The handle is tested again after each pause. If the car is gone its part is skipped, but the
    // waits still run and the panel still appears.
    if (car.Get()) {
        const eng::Vec3 look = LookEuler(target->Position() - GetTransform()->Position(), GetTransform()->EulerAngles());
        eng::Tweens::Rotate(GetTransform(), look, kFaceCar);
    }
    co_await eng::Wait::Seconds(kFaceCarPause);

    if (_animator) _animator->SetTrigger(RobotController::AttackParameter());
    if (car.Get()) {
        // The height is relative to where the car is now, and only y is written, so x and z stay
        // as they are at each tween step.
        const float height = target->Position().y + kFlingHeight;
        eng::Tweens::To([target] { return target->Position().y; },
                        [target](float y) {
                            eng::Vec3 p = target->Position();
                            p.y = y;
                            target->SetPosition(p);
                        },
                        height, kFlingDuration, car.Get());
    }
    co_await eng::Wait::Seconds(kFlingDuration);

    if (FailRetryPanel* panel = FailRetryPanel::GetInstance()) panel->ShowMe();
}

void RobotController::Retry() {
    // Also stops an attack still under way, which could otherwise open the fail panel after the
    // retry.
    CancelPending();
    if (MovableController* car = lastHitCar.Get()) car->ResetCar();
    GetTransform()->SetPosition(resetPos);
    GetTransform()->SetEulerAngles(f_rotaion);
    movedirection = f_direction;
    MoveLater(kRetryDelay);
    // The walk animation starts at once, the steps only kRetryDelay seconds later when Move runs.
    SetWalking(true);
    lastHitCar = {};
}

void RobotController::ResetPos() { StartRoutine(Reset()); }

// She stands still from the start: a replay finds her walking, attacking or turning.
eng::Routine RobotController::Reset() {
    // A running turn would compete with the glide home and switch canHit back on at its end.
    CancelPending();
    canMove = false;
    canHit = false;
    if (_rb) _rb->isKinematic = true;

    eng::Tweens::Move(GetTransform(), resetPos, kGlideHome);
    co_await eng::Wait::Seconds(kGlideHome);
    eng::Tweens::Rotate(GetTransform(), f_rotaion, kTurnHome);
    co_await eng::Wait::Seconds(kSettleHome);

    // Settles the exact start heading before the walk is scheduled, to match the movedirection set
    // next.
    GetTransform()->SetEulerAngles(f_rotaion);
    movedirection = f_direction;
    MoveLater(kRetryDelay);
    SetWalking(true);
}

int RobotController::WalkingParameter() {
    static const int id = eng::Animator::StringToHash("Walking");
    return id;
}

int RobotController::AttackParameter() {
    static const int id = eng::Animator::StringToHash("Attack");
    return id;
}
