#include "app/autoplay/LotPuzzle.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "game/LevelController.h"
#include "level/GridPlacement.h"
#include "level/Level.h"
#include "level/LevelObjectsSpawner.h"
#include "rules/GameManager.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleController.h"

namespace {

// A parked car stands exactly on its cells; anything further off is still on its way.
constexpr float kOnGrid = 0.05f;

// The placement of the car on the cells it stands on now: cars only ever slide along their axis
// on the lot, so the record's anchor moves by the whole cells the car has driven.
bool CurrentPlacement(const MovableController& car, int levelHeight, MovableObjectData& placement) {
    const MovableObjectData& data = *car.Data();
    const eng::Vec3 driven = car.Position() - PlaceOnGrid(data, levelHeight).position;
    const float dx = std::round(driven.x), dz = std::round(driven.z);
    if (std::fabs(driven.x - dx) > kOnGrid || std::fabs(driven.z - dz) > kOnGrid) return false;
    placement = data;
    // Columns run along +X, rows along -Z.
    placement.position.x += static_cast<int>(dx);
    placement.position.y -= static_cast<int>(dz);
    return true;
}

// The moves made so far as the bollard keeps time: it steps on every even count, down when it is
// up and up when it is down, so its state says where in its four-move cycle the lot is. A replay
// restarts the count but leaves the bollard where it stood.
int BollardClock(int nowMove) {
    for (ObstacleController* obstacle : LevelObjectsSpawner::obstacles)
        if (obstacle->isSpecialBollard && obstacle->blockingCollider)
            return nowMove % 2 + (obstacle->blockingCollider->Enabled() ? 0 : 2);
    return nowMove;
}

} // namespace

bool LotPuzzle::Read(LotPuzzle& lot, std::string& error, Obstacles obstacles) {
    const Level* level = LevelController::CurrentLevel;
    const GameManager* rules = GameManager::GetInstance();
    if (!level || !rules) {
        error = "no level is being played";
        return false;
    }
    Level now;
    now.size = level->size;
    now.hasVIPCar = level->hasVIPCar;
    for (ObstacleController* obstacle : LevelObjectsSpawner::obstacles) {
        if (!obstacle->Data() || !obstacle->Data()->element ||
            BehaviourOf(*obstacle->Data()->element) == ObstacleBehaviour::Walking)
            continue;
        const bool open = obstacle->blockingCollider && !obstacle->blockingCollider->Enabled();
        if (obstacles == Obstacles::BlockingNow && open) continue;
        now.obstacles.push_back(*obstacle->Data());
    }

    lot.cars.clear();
    bool ambulance = false;
    for (MovableController* car : LevelObjectsSpawner::movables) {
        MovableObjectData placement;
        if (!car->Data() || !CurrentPlacement(*car, level->size.y, placement)) {
            error = "a car stands between cells";
            return false;
        }
        ambulance = ambulance || placement.isAmburlanceCar();
        now.movableObjects.push_back(placement);
        lot.cars.push_back(car);
    }
    // The ambulance's budget counts only until it has left.
    now.hasEscortCar = level->hasEscortCar && ambulance;
    now.EscortCarMoveNum = rules->canAmburlanceMoveNum;
    now.maxMoveNum = rules->canMoveNum;

    lot.puzzle = SolverPuzzle::FromLevel(now);
    lot.puzzle.movesDone = BollardClock(rules->nowMove);
    if (!lot.puzzle.error.empty()) {
        error = lot.puzzle.error;
        return false;
    }
    return true;
}
