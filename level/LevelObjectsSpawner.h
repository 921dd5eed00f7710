#pragma once
// Puts the current level's cars and obstacles on the lot from their pools and takes them off
// again, at once or as "bounce" sequences that grow objects in one after another (or shrink them
// away) with a rising pitch. Also the small group operations on the cars of the lot. Class-level;
// the one scene object runs the sequences it starts itself.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/routine/Routine.h"
#include "simulation/MovableController.h"

class ObstacleController;
struct MovableObjectData;

class LevelObjectsSpawner : public eng::Component {
public:
    static inline LevelObjectsSpawner* instance = nullptr;
    // Cars of the current level still on the lot, in level order; a car leaves when it reaches
    // the road or when a hide sequence clears the list.
    static inline std::vector<MovableController*> movables;
    static inline std::vector<ObstacleController*> obstacles;
    // The snapshot of SaveCars, in the order the cars were saved, keyed by placement record.
    static inline std::vector<std::pair<const MovableObjectData*, MovableController::State>> savedMovables;
    // Cars that reached the road and are still driving out, in the order they reached it. An entry
    // goes when its car is no longer finishing or no longer active (or is gone).
    static inline std::vector<eng::Handle<MovableController>> finishingMovables;
    // Each placement of the cars, and of the obstacles, counts one up. A sequence begun on an
    // earlier placement stops there: it never shrinks, grows or lists what a newer one put down.
    static inline int carPlacements = 0;
    static inline int obstaclePlacements = 0;

    // The class-level pointer to this one goes with it (a rebuilt scene has a new one).
    ~LevelObjectsSpawner() override;
    void Awake() override;

    static int MovablesCount() { return static_cast<int>(movables.size()); }
    static bool IsMovablesEmpty() { return movables.empty(); }
    // None for an index outside movables.
    static MovableController* GetCar(int index) {
        return index >= 0 && index < MovablesCount() ? movables[static_cast<size_t>(index)] : nullptr;
    }

    // Each first puts away what the last placement left on the lot (a level can be placed while
    // the last one is still being cleared: a tap on the win screen, a developer jump), then places
    // the current level's cars or obstacles from their pools.
    static void SpawnCars(bool scaled);
    static void SpawnObstacles(bool scaled);
    static eng::Routine SpawnBounceCars();
    static eng::Routine HideBounceCars();
    static eng::Routine HideBounceCarsOneByOne();
    static eng::Routine SpawnBounceObstacles();
    static eng::Routine HideBounceObstacles();
    static void HideByVIPCar();
    static void RemoveCarInList(MovableController* car);
    static void DisableMovables();
    static void SetInteractables(MovableController* car);
    static void ResetInteractables();
    static void SaveCars();
    static void RestoreCarsFromSave();
    static void LightHighAllCar();
    static void ClearLightAllCar();

    // Cars driving out, with the entries of cars that have stopped doing so dropped first.
    static const std::vector<eng::Handle<MovableController>>& FinishingMovables();

    // Seconds between two objects of a bounce sequence over n objects, and of the one-by-one
    // clear-up; the pitch of object i of n.
    static float BounceInterval(int n);
    static float OneByOneInterval(int n);
    static float BouncePitch(int i, int n);

    static void ResetStatics();
    // In the header, so every program that uses the class registers it, from a static library too.
    static inline eng::StaticReset resetStatics_{&ResetStatics};
};
