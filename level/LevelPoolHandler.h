#pragma once
// One object pool per car kind and per obstacle kind of the catalogue, filled with the models of
// the selected skins. Cars and obstacles are taken from these pools and go back when deactivated.
#include <map>

#include "engine/core/StaticState.h"

struct MovableObject;
struct Obstacle;

namespace eng {
class ObjectPool;
}

class LevelPoolHandler {
public:
    static constexpr int kInitialPoolSize = 5;

    static inline std::map<const Obstacle*, eng::ObjectPool*> obstaclePools;
    static inline std::map<const MovableObject*, eng::ObjectPool*> movablePools;

    static void InitPools();
    // Pools "Obstacle_<i>" for obstacle kind i, from the selected environment skin.
    static void InitObstaclePools();
    // Pools named after each car kind, from the selected car skin.
    static void InitMovablePools();
    // The pool of a kind; none, with an error, for a kind that is not in the catalogue.
    static eng::ObjectPool* GetObstaclePool(const Obstacle* kind);
    static eng::ObjectPool* GetMovablePool(const MovableObject* kind);
    static void ReturnObstaclesToPool();
    static void ReturnMovablesToPool();
    static void ReturnEverythingToPool();
    // Destroys the pools with every instance, those on the lot included.
    static void DeleteObstaclePools();
    static void DeleteMovablesPools();

    static void ResetStatics();
    // In the header, so every program that uses the class registers it, from a static library too.
    static inline eng::StaticReset resetStatics_{&ResetStatics};
};
