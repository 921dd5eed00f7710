#include "simulation/ObstacleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/LevelController.h"
#include "level/GridPlacement.h"
#include "level/Level.h"
#include "simulation/ImpactTilt.h"
#include "simulation/ObstacleCollisionAnimation.h"
#include "simulation/ObstacleCollisionParticle.h"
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
    const GridPlacement placement = PlaceOnGrid(*data_, LevelController::CurrentLevel->size.y);
    SetEulerAngles(placement.euler);
    offset = placement.offset;
    SetPosition(placement.position);
    isTilting_ = false;
}

void ObstacleController::Disable() {
    isTilting_ = false;
    StopAllRoutines();
    // A tilt cut short must not come back with the pooled obstacle.
    if (collidablePart) collidablePart->SetLocalEulerAngles(eng::Vec3(0));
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
