#pragma once
// One car on the lot. It is placed on the grid from its level record, driven along its own long
// axis by a swipe, accelerated on every fixed step until it touches something (then it snaps
// back onto the grid, bumps and stands still while the hit object tilts) or enters the road
// (then it drives itself off along the road), and greyed out or flashed through its own
// property block so that all cars share one material.
//
// MovableController.cpp: placement, move order, fixed-step motion, tint and shine, snapshot.
// MovableCollision.cpp: contacts, snapping, the bump and the tilt of a hit car.
// MovableFinish.cpp: the road trigger and the exit drive.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "simulation/GameLayers.h"

namespace eng {
class Collider;
class MeshRenderer;
class Outline;
class ParticleSystem;
class Rigidbody;
} // namespace eng
struct MovableObjectData;

class MovableController : public eng::Component {
public:
    // How far the exit drive has got, so that a restored car resumes there.
    struct FinishSnap {
        enum class FinishStage { WAITING = 0, MOVING_IN_PARKING = 1, ROTATING = 2, FINISHING = 3 };

        FinishStage stage = FinishStage::WAITING;
        eng::Vec3 position{0, 0, 0}; // where the car stood when the stage began
        eng::Vec3 euler{0, 0, 0};
        eng::Vec3 finishPosition{0, 0, 0}; // the end point of the road

        // Leaves finishPosition alone.
        void Save(FinishStage stage, const eng::Vec3& position, const eng::Vec3& euler);
    };

    // The save snapshot of one car.
    struct State {
        eng::Vec3 position{0, 0, 0};
        eng::Vec3 euler{0, 0, 0};
        float speed = 0;
        eng::Vec3 offset{0, 0, 0};
        eng::Vec3 movementDirection{0, 0, 0};
        bool isMoving = false;
        bool isFinishing = false;
        bool isMovingBackwards = false;
        FinishSnap finishSnap;
    };

    // The two halves of the reverse turn at a starting speed: each lasts halfDuration, covers
    // arcLength and sweeps an eighth of a circle of this radius.
    struct ReverseTurn {
        float halfDuration = 0;
        float arcLength = 0;
        float radius = 0;
        static ReverseTurn For(float speed);
    };

    static constexpr int kBlockingLayers = (1 << GameLayers::kMoveable) | (1 << GameLayers::kObstacle);

    float acceleration = 40; // units/s², authored per model
    float maxSpeed = 20;     // units/s, authored per model
    eng::MeshRenderer* movableRenderer = nullptr;
    eng::Transform* collidablePart = nullptr; // tilts on impact and nudges while waiting; rests at zero rotation
    eng::ParticleSystem* exhaustParticle = nullptr;
    eng::ParticleSystem* hitParticle = nullptr;
    float speed = 0;
    eng::Vec3 offset{0, 0, 0}; // footprint centre relative to the anchor corner; snapping uses it
    eng::Vec3 movementDirection{0, 0, 0};
    eng::Rigidbody* rb = nullptr;
    bool isMoving = false;
    bool isMovingBackwards = false;
    bool isCollisionMovement = false; // the bump after a contact runs
    FinishSnap finishSnap;
    eng::MaterialPropertyBlock propertyBlock;
    eng::Outline* outline = nullptr;
    eng::Vec3 lastPos{0, 0, 0}; // where the car last stood still

    bool IsTilting() const { return isTilting_; }
    bool IsWaitingForOtherCarToPass() const { return isWaitingForOtherCarToPass_; }
    bool IsInteractable() const { return isInteractable_; }
    // The road trigger the car entered; none until then.
    eng::Transform* Road() const;
    bool IsFinishing() const { return isFinishing_; }
    const MovableObjectData* Data() const { return data_; }
    bool IsMoving() const { return isMoving; }

    eng::Vec3 Position() const;
    void SetPosition(const eng::Vec3& position);
    eng::Vec3 Euler() const;
    void SetEuler(const eng::Vec3& euler);
    eng::Quat Rotation() const;
    void SetRotation(const eng::Quat& rotation);
    // The middles of the front and rear ends.
    eng::Vec3 ForwardPosition() const;
    eng::Vec3 BackPosition() const;
    bool isVIPCar() const;
    bool isAmburlanceCar() const;

    // Places a fresh car from its record.
    void Init(const MovableObjectData* data);
    // Rebuilds a car from a snapshot; a leaving car resumes its exit drive at the saved stage.
    void Init(const State& state, const MovableObjectData* data);
    State CreateState() const;
    // delta: press position minus pointer position, in screen pixels, so it points against the
    // finger. The car takes the finger's way along its own axis and starts from speed 0.
    // Ignored during the bump and while the car drives out.
    void TryMove(eng::Vec2 delta);
    void SetInteractable(bool interactable);
    // Takes the car off the lot: deactivated, flags cleared, sequences stopped. The next Init
    // clears the rest of its movement state.
    void Disable();
    void ResetCar();
    // Another car driving along direction hit this one: it tilts.
    void Collide(eng::Vec3 direction);
    // This VIP car has left the lot, along the road or lifted by the magnet, and is off the lot's
    // list: the level is won at once and the other cars are cleared one by one.
    void VIPCarLeft();

    // The grid snap of a contact: each coordinate is pulled back a third of a cell against the
    // driving direction and rounded (exact halves to even), so the car lands in the last whole
    // cell before what it hit.
    static eng::Vec3 SnapToGrid(const eng::Vec3& position, const eng::Vec3& offset, const eng::Vec3& direction);

    // The exit drive and its legs.
    eng::Routine MoveToFinish(eng::Vec3 finishPosition);
    eng::Routine MoveToFinish(FinishSnap snap);
    eng::Routine MoveToTarget(eng::Vec3 target, bool final);
    eng::Routine BeckwardsCircle();
    eng::Routine MoveInCircle();
    // Waits at the lot edge, nudging and honking, while another leaving car is close.
    eng::Routine IsOtherFinishingMovableClose();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider* other) override;

private:
    static int AlbedoId();
    static int GrayscaleIntensityId();

    eng::Routine ChangeTint();
    eng::Routine Shine();
    eng::Routine ShinePhase(eng::Color from, eng::Color to, eng::Ease ease);
    eng::Routine CollisionMovement();
    eng::Routine BumpLeg(eng::Vec3 from, eng::Vec3 to);
    void ApplyPropertyBlock();
    // What a driving car does on touching another object: it stops in the last whole cell, bumps,
    // and the object tilts. Reached from the contact callback and from TouchingAhead.
    void Contact(eng::GameObject* other, eng::Collider* otherCollider);
    // The snap against a car driven into: the snapped position, pulled back by whole cells until
    // the footprint ends before the cells that car will stand on. The rounding alone does not
    // ensure it when the hit car drives too and snaps back a cell itself, or when the contact is
    // found deep. A car driven into from behind or beside, or one driving out, changes nothing.
    eng::Vec3 SnapBehind(eng::Vec3 snapped, const MovableController& hit) const;
    // Where the car will stand once still: a driver where its own contact snaps it, a parked or
    // bumping car on the nearest whole cells.
    eng::Vec3 RestingPosition() const;
    // A car or obstacle collider that overlaps this car's collider ahead of its centre along the
    // driving direction; none when the way is clear.
    eng::Collider* TouchingAhead() const;
    // Every movement state back to a parked car's: no order, bump, tilt, wait or exit drive.
    void ClearMovement();
    eng::Vec3 CollidablePartRest();
    void RestPose();
    void NudgeWhileWaiting();
    eng::Vec3 Facing() const;
    float Length() const;
    eng::Vec3 EdgePoint() const;
    float TurnSpeed() const;

    bool isTilting_ = false;
    bool isWaitingForOtherCarToPass_ = false;
    bool isInteractable_ = true;
    eng::Handle<eng::GameObject> road_;
    bool isFinishing_ = false;
    const MovableObjectData* data_ = nullptr;
    eng::Vec3 collidablePartRest_{0, 0, 0};
    bool collidablePartRestKnown_ = false;
    bool lookAhead_ = false; // a drive has begun: its first step checks what already touches the front
};
