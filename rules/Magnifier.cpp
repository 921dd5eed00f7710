// The magnifier booster of the game manager: which car can move, and its hint.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/save/UserDataManager.h"
#include "game/LevelController.h"
#include "guidance/TipDataManager.h"
#include "guidance/TutorialController.h"
#include "level/Level.h"
#include "level/LevelObjectsSpawner.h"
#include "rules/GameManager.h"
#include "simulation/GameLayers.h"
#include "simulation/MovableController.h"

namespace {

constexpr float kLaneHalfHeight = 2;
// Why a press on the magnifier does nothing while the tutorial shows the way.
constexpr const char* kTutorialFirst = "Follow the hand to finish the <color=#FDFD00>tutorial</color> first!";
constexpr int kLaneLayers = (1 << GameLayers::kMoveable) | (1 << GameLayers::kObstacle);

// Whether nothing but the car itself and colliders tagged "CanMove" lies in its lane: a box as wide
// as the car's own collider, from the car's middle along its axis to past the far side of the lot.
// (A lane wider than the car would take the parked neighbours beside it for blockers, and a
// shorter one would miss what stands further along on a big lot.) The car's own colliders are
// told apart by their owner rather than counted.
bool LaneIsFree(MovableController& car, bool forward) {
    const Level* level = LevelController::CurrentLevel;
    const float reach = level ? static_cast<float>(level->size.x + level->size.y) : 0;
    const auto* own = car.GetGameObject()->GetComponent<eng::BoxCollider>();
    const float halfWidth = own ? own->Size().x / 2 : 0.5f;
    const eng::Vec3 along = car.GetTransform()->Forward() * (forward ? reach / 2 : -reach / 2);
    const std::vector<eng::Collider*> found = eng::Physics::OverlapBox(
        car.Position() + along, {halfWidth, kLaneHalfHeight, reach / 2}, car.Rotation(), kLaneLayers);
    for (const eng::Collider* collider : found) {
        eng::GameObject* object = collider->GetGameObject();
        if (object->CompareTag("CanMove") || object->GetComponentInParent<MovableController>() == &car) continue;
        return false;
    }
    return true;
}

} // namespace

void GameManager::CheckCarMove() {
    // A tutorial shows its own move with the same hand; a hint on top would fight it for the hand.
    // The player is told so, and keeps the booster.
    if (TutorialController::Active) {
        if (TipDataManager* tips = TipDataManager::GetInstance()) tips->ShowNotice(kTutorialFirst);
        return;
    }
    for (MovableController* car : LevelObjectsSpawner::movables) {
        bool forward = true;
        if (!LaneIsFree(*car, true)) {
            if (!LaneIsFree(*car, false)) continue;
            forward = false;
        }
        TutorialController::PropAnimation(car, forward);
        UserDataManager* users = UserDataManager::GetInstance();
        --users->userData.magnifierNum;
        users->SaveData();
        return;
    }
}

void GameManager::StopUseMagnifier() {
    if (!isUseMagnifier) return;
    TutorialController::StopTip();
    isUseMagnifier = false;
}
