/*
 * Scans the spawner's lists of cars and obstacles on each build and reports the few objects with
 * special behaviour, recognised by a component or by flags on the obstacle. The ambulance is a
 * single value, null if none is found; the obstacles are an array that leaves out the plain ones.
 * The lists hold raw pointers that are used without a test, so a dump must be built while their
 * objects are alive.
 */
#include "app/driver/SpecialsDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "level/LevelObjectsSpawner.h"
#include "simulation/Amburlance.h"
#include "simulation/ObstacleController.h"
#include "simulation/RobotController.h"

namespace {

// On the lot, or driving out after it arrived; null when the level has none.
const Amburlance* FindAmbulance() {
    // Cars on the lot are searched before those driving out, and the first badge found wins. The
    // second list holds handles, which can be empty and are therefore tested before use.
    for (MovableController* car : LevelObjectsSpawner::movables)
        if (const Amburlance* badge = car->GetGameObject()->GetComponent<Amburlance>()) return badge;
    for (const eng::Handle<MovableController>& car : LevelObjectsSpawner::FinishingMovables())
        if (car.Get())
            if (const Amburlance* badge = car->GetGameObject()->GetComponent<Amburlance>()) return badge;
    return nullptr;
}

DumpJson AmbulanceSection() {
    const Amburlance* badge = FindAmbulance();
    if (!badge) return nullptr;
    return DumpJson{{"moves", badge->CanmoveNum()},
                    {"fill", DumpNumber(badge->Fill())},
                    {"arrived", badge->isArrive},
                    {"outOfMoves", badge->isOutNum}};
}

DumpJson SpecialObstaclesSection() {
    DumpJson specials = DumpJson::array();
    for (size_t i = 0; i < LevelObjectsSpawner::obstacles.size(); ++i) {
        const ObstacleController* obstacle = LevelObjectsSpawner::obstacles[i];
        DumpJson entry = DumpJson::object();
        // The index is the place in the spawner's list, not in the output: with special obstacles
        // at 0 and 2 and a plain one at 1, the two entries carry 0 and 2.
        entry["index"] = i;
        if (obstacle->isSpecialBollard || obstacle->isMoving) {
            // The flags are tested before the robot component, and the bollard flag before the
            // moving one, so an obstacle that matches several kinds gets the first.
            entry["kind"] = obstacle->isSpecialBollard ? "bollard" : "moving";
            entry["part"] = obstacle->movablePart ? DumpVec(obstacle->movablePart->LocalPosition()) : DumpJson::array();
            entry["blocking"] = obstacle->blockingCollider && obstacle->blockingCollider->Enabled();
        } else if (const RobotController* robot = obstacle->GetGameObject()->GetComponent<RobotController>()) {
            entry["kind"] = "robot";
            entry["pos"] = DumpVec(obstacle->Position());
            entry["yaw"] = DumpNumber(obstacle->EulerAngles().y);
            entry["walking"] = robot->CanMove();
            entry["hit"] = robot->LastHitCar() != nullptr;
        } else {
            continue;
        }
        specials.push_back(std::move(entry));
    }
    return specials;
}

} // namespace

void AddSpecialsSections(StateDump& dump) {
    dump.Add("ambulance", AmbulanceSection);
    dump.Add("specials", SpecialObstaclesSection);
}
