// The magnet booster of the game manager: the magnet comes down over the chosen car and pulls
// it straight up out of the lot.
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/LevelController.h"
#include "level/LevelObjectsSpawner.h"
#include "rules/GameManager.h"
#include "simulation/MovableController.h"

namespace {

constexpr float kHoverHeight = 5.5f; // over the car when it grips
constexpr float kDescentDuration = 1;
constexpr float kLiftHeight = 200;
constexpr float kLiftDuration = 1.5f;

// The car rises with the magnet; up there it has left the lot.
void Lift(MovableController* car) {
    eng::Handle<MovableController> handle(car);
    eng::Tweens::Move(car->GetTransform(), {0, kLiftHeight, 0}, kLiftDuration).SetRelative().OnComplete([handle] {
        MovableController* lifted = handle.Get();
        if (!lifted) return;
        lifted->SetInteractable(true);
        LevelController::MovableFinished(lifted);
        // Lifted out counts as driven out: the VIP car wins the level as at the road.
        if (lifted->isVIPCar()) lifted->VIPCarLeft();
        // Back to its pool: nothing else puts away a car that is off the lot's list.
        lifted->Disable();
    });
}

} // namespace

void GameManager::UseUMagnet(MovableController* car) {
    if (!car) return;
    const eng::Vec3 at = car->Position();
    car->SetInteractable(false);
    LevelObjectsSpawner::ClearLightAllCar();
    isUseMagnet = false;
    if (!UMagnet) {
        Lift(car);
        return;
    }
    UMagnet->SetPosition({at.x, UMagnet->Position().y, at.z});
    eng::Handle<MovableController> handle(car);
    eng::Tweens::Move(UMagnet, at + eng::Vec3(0, kHoverHeight, 0), kDescentDuration)
        .SetEase(eng::Ease::ExpoOut)
        .OnComplete([this, handle] {
            eng::Tweens::Move(UMagnet, {0, kLiftHeight, 0}, kLiftDuration).SetRelative();
            if (MovableController* gripped = handle.Get()) Lift(gripped);
        });
}
