// The road trigger and the exit drive: straight to the lot edge, a quarter turn onto the road and
// straight on to the road's end point. Each stage records itself so a restored car resumes there.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "guidance/TipDataManager.h"
#include "level/Level.h"
#include "level/LevelObjectsSpawner.h"
#include "simulation/Amburlance.h"
#include "simulation/MovableController.h"
#include "simulation/UITouchHandler.h"
#include "simulation/Yaw.h"

namespace {

using FinishStage = MovableController::FinishSnap::FinishStage;

constexpr float kArrived = 0.001f;
constexpr float kReverseOvershoot = 1.5f;
constexpr float kTurnRadius = 2.5f;
constexpr float kQuarterCircle = 3.926991f; // kTurnRadius × π / 2
constexpr float kReverseTurnRate = 400;     // units/s², braking and then accelerating
constexpr float kWaitRecheck = 0.5f;
constexpr float kNudgeDistance = 0.3f;
constexpr float kNudgeHalf = 0.15f;

eng::Vec3 MoveTowards(const eng::Vec3& current, const eng::Vec3& target, float maxDelta) {
    const eng::Vec3 to = target - current;
    const float distance = glm::length(to);
    if (distance <= maxDelta || distance == 0) return target;
    return current + to / distance * maxDelta;
}

} // namespace

void MovableController::OnTriggerEnter(eng::Collider* other) {
    if (!isMoving || isFinishing_ || isCollisionMovement || !other->GetGameObject()->CompareTag("Road")) return;
    isFinishing_ = true;
    road_ = other->GetGameObject();

    LevelController::MovableFinished(this);

    if (isVIPCar()) VIPCarLeft();
    if (isAmburlanceCar()) {
        if (TipDataManager* tips = TipDataManager::GetInstance()) {
            tips->UpdateProcess();
            tips->SetAmburlanceArrive();
        }
        if (Amburlance* badge = GetGameObject()->GetComponent<Amburlance>()) badge->isArrive = true;
    }

    StartRoutine(MoveToFinish(LevelController::GetFinishPosition(Road())));
    GameAudioController::PlayDrivingAwayAudio(Position());
}

void MovableController::VIPCarLeft() {
    if (TipDataManager* tips = TipDataManager::GetInstance()) tips->UpdateProcess();
    // The VIP car alone wins the level, whatever cars are left.
    UITouchHandler::Enabled = false;
    GameController::FinishLevel();
    LevelObjectsSpawner::HideByVIPCar();
}

eng::Routine MovableController::MoveToFinish(eng::Vec3 finishPosition) {
    finishSnap.finishPosition = finishPosition;
    finishSnap.Save(FinishStage::WAITING, Position(), Euler());
    co_await MoveToFinish(finishSnap);
}

eng::Routine MovableController::MoveToFinish(FinishSnap snap) {
    if (snap.stage <= FinishStage::WAITING) co_await IsOtherFinishingMovableClose();

    if (snap.stage <= FinishStage::MOVING_IN_PARKING) {
        if (exhaustParticle) exhaustParticle->Play();
        const eng::Vec3 edge = EdgePoint();
        finishSnap.Save(FinishStage::MOVING_IN_PARKING, Position(), Euler());
        co_await MoveToTarget(edge, false);
    }

    if (snap.stage <= FinishStage::ROTATING) {
        finishSnap.Save(FinishStage::ROTATING, Position(), Euler());
        if (isMovingBackwards)
            co_await BeckwardsCircle();
        else
            co_await MoveInCircle();
    }

    finishSnap.Save(FinishStage::FINISHING, Position(), Euler());
    co_await MoveToTarget(finishSnap.finishPosition, true);

    Disable();
    if (exhaustParticle) exhaustParticle->Stop();
    isFinishing_ = false;
}

// A car driving forward stops with its centre on the edge line, a reversing one beyond it, so
// that either turn puts it on the middle of the road.
eng::Vec3 MovableController::EdgePoint() const {
    const Level fallback;
    const Level& level = LevelController::CurrentLevel ? *LevelController::CurrentLevel : fallback;
    if (!LevelController::CurrentLevel) eng::Log::Error("MovableController: a car leaves with no current level");
    const float width = static_cast<float>(level.size.x);
    const float height = static_cast<float>(level.size.y);
    const float beyond = isMovingBackwards ? kReverseOvershoot : 0.0f;
    const eng::Vec3 p = Position();
    if (eng::SameVector(movementDirection, {0, 0, 1})) return {p.x, 0, height + beyond};
    if (eng::SameVector(movementDirection, {0, 0, -1})) return {p.x, 0, -beyond};
    if (eng::SameVector(movementDirection, {1, 0, 0})) return {width + beyond, 0, p.z};
    return {-beyond, 0, p.z};
}

eng::Routine MovableController::MoveToTarget(eng::Vec3 target, bool final) {
    co_await eng::Wait::Frame();
    while (true) {
        SetPosition(MoveTowards(Position(), target, speed * eng::Time::deltaTime));
        if (glm::length(target - Position()) <= kArrived) {
            if (!final) GameAudioController::PlayFinishAudio(Position());
            co_return;
        }
        co_await eng::Wait::Frame();
    }
}

// Only a corrupt snapshot brings a car to its turn at rest: at speed 0 the forward turn would
// never end and the reverse turn would have no radius, so such a car turns at its top speed.
float MovableController::TurnSpeed() const { return speed > 0 ? speed : maxSpeed; }

// A quarter circle to the right at the speed the turn began with.
eng::Routine MovableController::MoveInCircle() {
    const float yaw0 = Euler().y;
    const float v = TurnSpeed();
    const float duration = kQuarterCircle / v;
    const float degreesPerSecond = 90 / duration;
    const eng::Vec3 centre = Position() + kTurnRadius * Yaw::Right(yaw0);

    float t = 0;
    co_await eng::Wait::Frame();
    while (true) {
        t += eng::Time::deltaTime;
        const bool done = t >= duration;
        const float yaw = done ? yaw0 + 90 : yaw0 + degreesPerSecond * t;
        SetPosition(centre - kTurnRadius * Yaw::Right(yaw));
        SetEuler({0, yaw, 0});
        if (done) co_return;
        co_await eng::Wait::Frame();
    }
}

MovableController::ReverseTurn MovableController::ReverseTurn::For(float speed) {
    ReverseTurn turn;
    turn.halfDuration = speed / kReverseTurnRate;
    turn.arcLength = 0.5f * kReverseTurnRate * turn.halfDuration * turn.halfDuration;
    turn.radius = 4 * turn.arcLength / eng::kPi;
    return turn;
}

// Backs up an eighth of a circle while braking to a stop, then drives forward along another
// eighth while accelerating: the car ends 90° to the left of where it started.
eng::Routine MovableController::BeckwardsCircle() {
    const float yaw0 = Euler().y;
    const ReverseTurn turn = ReverseTurn::For(TurnSpeed());
    // Each half sweeps arcLength / radius = π/4; the half-end poses use the exact 45°.
    const float R = turn.radius;

    const eng::Vec3 firstCentre = Position() + R * Yaw::Right(yaw0);
    float t = 0;
    co_await eng::Wait::Frame();
    while (true) {
        t += eng::Time::deltaTime;
        const bool done = t >= turn.halfDuration;
        // The braking arc follows the car's current speed, which may still be rising.
        const float s = speed * t - 0.5f * kReverseTurnRate * t * t;
        const float yaw = done ? yaw0 - 45 : yaw0 - s / R * eng::kRad2Deg;
        SetPosition(firstCentre - R * Yaw::Right(yaw));
        SetEuler({0, yaw, 0});
        if (done) break;
        co_await eng::Wait::Frame();
    }

    const float yaw1 = yaw0 - 45;
    const eng::Vec3 secondCentre = Position() - R * Yaw::Right(yaw1);
    t = 0;
    co_await eng::Wait::Frame();
    while (true) {
        t += eng::Time::deltaTime;
        const bool done = t >= turn.halfDuration;
        const float yaw = done ? yaw1 - 45 : yaw1 - 0.5f * kReverseTurnRate * t * t / R * eng::kRad2Deg;
        SetPosition(secondCentre + R * Yaw::Right(yaw));
        SetEuler({0, yaw, 0});
        if (done) co_return;
        co_await eng::Wait::Frame();
    }
}

eng::Routine MovableController::IsOtherFinishingMovableClose() {
    while (true) {
        if (!LevelController::IsOtherFinishingMovableClose(this)) {
            isWaitingForOtherCarToPass_ = false;
            co_return;
        }
        isWaitingForOtherCarToPass_ = true;
        NudgeWhileWaiting();
        GameAudioController::PlayHornShortAudio(Position());
        co_await eng::Wait::Seconds(kWaitRecheck);
    }
}

// The body jerks forward and back along the car's own axis; the car itself stays put.
void MovableController::NudgeWhileWaiting() {
    if (!collidablePart) return;
    const eng::Vec3 rest = collidablePart->LocalPosition();
    const eng::Vec3 nudged = rest + eng::Vec3(0, 0, isMovingBackwards ? -kNudgeDistance : kNudgeDistance);
    eng::Tweens::CreateSequence(collidablePart->GetGameObject())
        .Append(eng::Tweens::LocalMove(collidablePart, nudged, kNudgeHalf).SetEase(eng::Ease::QuadOut))
        .Append(eng::Tweens::LocalMove(collidablePart, rest, kNudgeHalf).SetEase(eng::Ease::SineInOut));
}
