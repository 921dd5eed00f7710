// Placement, the move order, the fixed-step motion, tint and shine, and the snapshot of a car.
#include "simulation/MovableController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Ease.h"
#include "game/GameAudioController.h"
#include "game/LevelController.h"
#include "level/GridPlacement.h"
#include "level/Level.h"
#include "simulation/Amburlance.h"
#include "simulation/Yaw.h"

namespace {

constexpr float kTintDuration = 1.0f;
constexpr float kShinePhase = 0.2f;
const eng::Color kNoShine{0, 0, 0, 0};
const eng::Color kFullShine{0.4f, 0.4f, 0.4f, 0.4f};

eng::Color LerpColor(const eng::Color& a, const eng::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

void MovableController::FinishSnap::Save(FinishStage newStage, const eng::Vec3& newPosition,
                                         const eng::Vec3& newEuler) {
    stage = newStage;
    position = newPosition;
    euler = newEuler;
}

int MovableController::AlbedoId() {
    static const int id = eng::Shader::PropertyToID("_Albedo");
    return id;
}

int MovableController::GrayscaleIntensityId() {
    static const int id = eng::Shader::PropertyToID("_GrayscaleIntensity");
    return id;
}

eng::Transform* MovableController::Road() const {
    eng::GameObject* road = road_.Get();
    return road ? &road->GetTransform() : nullptr;
}

eng::Vec3 MovableController::Position() const { return GetTransform()->Position(); }
void MovableController::SetPosition(const eng::Vec3& position) { GetTransform()->SetPosition(position); }
eng::Vec3 MovableController::Euler() const { return GetTransform()->EulerAngles(); }
void MovableController::SetEuler(const eng::Vec3& euler) { GetTransform()->SetEulerAngles(euler); }
eng::Quat MovableController::Rotation() const { return GetTransform()->Rotation(); }
void MovableController::SetRotation(const eng::Quat& rotation) { GetTransform()->SetRotation(rotation); }

eng::Vec3 MovableController::Facing() const { return Yaw::Forward(Euler().y); }

float MovableController::Length() const {
    return data_ ? static_cast<float>(data_->element->fieldElement.size.y) : 0.0f;
}

eng::Vec3 MovableController::ForwardPosition() const { return Position() + Facing() * (Length() / 2); }
eng::Vec3 MovableController::BackPosition() const { return Position() - Facing() * (Length() / 2); }

bool MovableController::isVIPCar() const { return data_ && data_->isVIPCar(); }
bool MovableController::isAmburlanceCar() const { return data_ && data_->isAmburlanceCar(); }

void MovableController::Awake() { isInteractable_ = true; }

// The flags start cleared with the component; clearing them again here would undo a tilt or a
// wait begun by an Init on the same frame.
void MovableController::Start() {
    rb = GetGameObject()->GetComponent<eng::Rigidbody>();
    CollidablePartRest();
}

// The builder sets the parts after the component is made, so the rest pose is read on first use:
// the first placement or the first frame, whichever comes first, both before any nudge or tilt.
eng::Vec3 MovableController::CollidablePartRest() {
    if (!collidablePartRestKnown_ && collidablePart) {
        collidablePartRest_ = collidablePart->LocalPosition();
        collidablePartRestKnown_ = true;
    }
    return collidablePartRest_;
}

void MovableController::ApplyPropertyBlock() {
    if (movableRenderer) movableRenderer->SetPropertyBlock(propertyBlock);
}

void MovableController::Init(const MovableObjectData* data) {
    if (!data || !data->element) {
        eng::Log::Error("MovableController.Init on '" + GetGameObject()->name + "': no placement record");
        return;
    }
    if (!LevelController::CurrentLevel) {
        eng::Log::Error("MovableController.Init on '" + GetGameObject()->name + "': no current level");
        return;
    }
    data_ = data;
    ClearMovement();
    const GridPlacement placement = PlaceOnGrid(*data, LevelController::CurrentLevel->size.y);
    SetEuler(placement.euler);
    offset = placement.offset;
    SetPosition(placement.position);

    isInteractable_ = true;
    propertyBlock.SetFloat(GrayscaleIntensityId(), 0);
    ApplyPropertyBlock();
    if (isAmburlanceCar()) {
        if (Amburlance* badge = GetGameObject()->GetComponent<Amburlance>())
            badge->Init();
        else
            eng::Log::Error("The ambulance '" + GetGameObject()->name + "' has no Amburlance badge");
    }
    lastPos = Position();
}

void MovableController::Init(const State& state, const MovableObjectData* data) {
    if (!data || !data->element) {
        eng::Log::Error("MovableController.Init on '" + GetGameObject()->name + "': no placement record");
        return;
    }
    data_ = data;
    ClearMovement();
    speed = state.speed;
    offset = state.offset;
    movementDirection = state.movementDirection;
    isMoving = state.isMoving;
    isFinishing_ = state.isFinishing;
    isMovingBackwards = state.isMovingBackwards;
    finishSnap = state.finishSnap;

    if (isFinishing_) {
        SetPosition(finishSnap.position);
        SetEuler(finishSnap.euler);
        StartRoutine(MoveToFinish(finishSnap));
    } else {
        SetPosition(state.position);
        SetEuler(state.euler);
    }

    isInteractable_ = true;
    propertyBlock.SetFloat(GrayscaleIntensityId(), 0);
    ApplyPropertyBlock();
    lastPos = Position();
}

MovableController::State MovableController::CreateState() const {
    State state;
    state.position = Position();
    state.euler = Euler();
    state.speed = speed;
    state.offset = offset;
    state.movementDirection = movementDirection;
    state.isMoving = isMoving;
    state.isFinishing = isFinishing_;
    state.isMovingBackwards = isMovingBackwards;
    state.finishSnap = finishSnap;
    return state;
}

void MovableController::TryMove(eng::Vec2 delta) {
    // A leaving car refuses orders: its exit legs read the direction and speed it left with. A car
    // put away takes none either.
    if (isCollisionMovement || isFinishing_ || !data_ || !IsActiveAndEnabled()) return;

    // The axis comes from the placement, not from the swipe: the car only drives along itself.
    const bool alongX = data_->angle % 180 != 0;
    const eng::Vec3 axis = alongX ? eng::Vec3(1, 0, 0) : eng::Vec3(0, 0, 1);
    const float c = alongX ? delta.x : delta.y;
    movementDirection = c > 0 ? -axis : axis;
    isMovingBackwards = !eng::SameVector(movementDirection, Facing());
    speed = 0;
    isMoving = true;
    lookAhead_ = true;

    StartRoutine(Shine());
    GameAudioController::VibrateShort();
}

void MovableController::FixedUpdate() {
    if (!isMoving) return;
    if (speed < maxSpeed) speed = std::min(speed + acceleration * eng::Time::fixedDeltaTime, maxSpeed);
    // The exit drive and the bump move the car themselves; they read the rising speed.
    if (isFinishing_ || isCollisionMovement) return;
    // A pair that was already touching when this drive began (the other car still in its bump,
    // or bumping into this one while it stood) reports no new contact: on its first step the car
    // looks ahead itself. Pairs that begin to touch later are reported as contacts.
    if (lookAhead_) {
        lookAhead_ = false;
        if (eng::Collider* ahead = TouchingAhead()) {
            eng::Rigidbody* body = ahead->AttachedRigidbody();
            Contact(body ? body->GetGameObject() : ahead->GetGameObject(), ahead);
            return;
        }
    }
    SetPosition(Position() + movementDirection * speed * eng::Time::fixedDeltaTime);
}

void MovableController::SetInteractable(bool interactable) {
    if (interactable == isInteractable_) return;
    isInteractable_ = interactable;
    StartRoutine(ChangeTint());
}

eng::Routine MovableController::ChangeTint() {
    float elapsed = 0;
    co_await eng::Wait::Frame();
    while (true) {
        elapsed += eng::Time::deltaTime;
        // Read every frame: a change of mind midway turns the fade round.
        propertyBlock.SetFloat(GrayscaleIntensityId(), isInteractable_ ? 1 - elapsed : elapsed);
        ApplyPropertyBlock();
        if (elapsed >= kTintDuration) co_return;
        co_await eng::Wait::Frame();
    }
}

eng::Routine MovableController::ShinePhase(eng::Color from, eng::Color to, eng::Ease ease) {
    float elapsed = 0;
    while (true) {
        co_await eng::Wait::Frame();
        elapsed += eng::Time::deltaTime;
        propertyBlock.SetColor(AlbedoId(), LerpColor(from, to, eng::EaseValue(ease, elapsed / kShinePhase)));
        ApplyPropertyBlock();
        if (elapsed >= kShinePhase) co_return;
    }
}

eng::Routine MovableController::Shine() {
    co_await ShinePhase(kNoShine, kFullShine, eng::Ease::SineOut);
    co_await ShinePhase(kFullShine, kNoShine, eng::Ease::SineIn);
    propertyBlock.SetColor(AlbedoId(), kNoShine);
    ApplyPropertyBlock();
}

void MovableController::Disable() {
    GetGameObject()->SetActive(false);
    isMoving = false;
    isFinishing_ = false;
    isCollisionMovement = false;
    isTilting_ = false;
    StopAllRoutines();
    RestPose();
}

// A tilt or a nudge cut short must not come back with the pooled car.
void MovableController::RestPose() {
    if (!collidablePart) return;
    collidablePart->SetLocalEulerAngles(eng::Vec3(0));
    collidablePart->SetLocalPosition(CollidablePartRest());
}

// A pool also takes cars back by deactivating them, in the middle of whatever they were doing
// (a developer jump returns a car that drives out): each placement starts from here.
void MovableController::ClearMovement() {
    StopAllRoutines();
    isMoving = false;
    speed = 0;
    movementDirection = eng::Vec3(0);
    isMovingBackwards = false;
    lookAhead_ = false;
    isCollisionMovement = false;
    isTilting_ = false;
    isWaitingForOtherCarToPass_ = false;
    isFinishing_ = false;
    road_ = {};
    finishSnap = {};
    RestPose();
    propertyBlock.SetColor(AlbedoId(), kNoShine);
    ApplyPropertyBlock();
}

void MovableController::ResetCar() { SetPosition(lastPos); }
