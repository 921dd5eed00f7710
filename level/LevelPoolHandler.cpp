/*
 * Keeps one object pool for each car kind and obstacle kind of the catalogue, found by the address
 * of the kind. InitPools builds both maps from the current level database, and the spawner then
 * asks for a pool with the kind a placement points at. Returning objects keeps the pools and maps
 * for the next level, while deleting destroys the pools and empties the maps.
 */
#include "level/LevelPoolHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/ObjectPool.h"
#include "game/GameController.h"
#include "level/LevelDatabase.h"
#include "rules/GameManager.h"

namespace {

// A kind without a model gives an empty template name instead of following a null pointer.
std::string TemplateOf(const std::string* model) { return model ? *model : std::string(); }

// The lot's objects belong to the parking view: they go when it is switched off.
eng::ObjectPool* UnderGameRoot(eng::ObjectPool* pool) {
    GameManager* rules = GameManager::GetInstance();
    // Without the rules, their game object or a holder, the pool is still returned, just not moved
    // under the parking view.
    if (rules && rules->game && pool->Holder())
        pool->Holder()->GetTransform().SetParent(&rules->game->GetTransform(), false);
    return pool;
}

template <class Kind>
void DeletePools(std::map<const Kind*, eng::ObjectPool*>& pools) {
    // Pools are destroyed by name, and the map entries then point at nothing usable, so the map is
    // cleared right after.
    for (auto& [kind, pool] : pools) eng::ObjectPools::Destroy(pool->Name());
    pools.clear();
}

template <class Kind>
void ReturnPools(const std::map<const Kind*, eng::ObjectPool*>& pools) {
    for (const auto& [kind, pool] : pools) pool->ReturnAll();
}

// Compares addresses, not names, so a copy of a kind finds no pool. A null or unknown kind is
// logged and gives null, which the spawner treats as nothing to place.
template <class Kind>
eng::ObjectPool* PoolOf(const std::map<const Kind*, eng::ObjectPool*>& pools, const Kind* kind) {
    auto it = pools.find(kind);
    if (it != pools.end()) return it->second;
    eng::Log::Error("No pool for kind '" + (kind ? kind->name : std::string("none")) + "': it is not in the catalogue");
    return nullptr;
}

} // namespace

void LevelPoolHandler::ResetStatics() {
    // Forgets the pools without destroying them; DeletePools does that.
    obstaclePools.clear();
    movablePools.clear();
}

void LevelPoolHandler::InitPools() {
    // Old entries are keyed by addresses in the catalogue they were built from, so they go before
    // new ones are added. If there is no database, the maps stay empty and each lookup fails with
    // a log entry.
    obstaclePools.clear();
    movablePools.clear();
    InitObstaclePools();
    InitMovablePools();
}

void LevelPoolHandler::InitObstaclePools() {
    const LevelDatabase* database = GameController::GetLevelDatabase();
    if (!database) return;
    for (int i = 0; i < database->ObstaclesCount(); ++i) {
        const Obstacle* kind = database->GetObstacle(i);
        // Named by position, such as "Obstacle_0", while car pools below take the kind's name,
        // which the level loader keeps unique among car kinds.
        obstaclePools[kind] = UnderGameRoot(
            eng::ObjectPools::Create("Obstacle_" + std::to_string(i), TemplateOf(kind->Model()), kInitialPoolSize));
    }
}

void LevelPoolHandler::InitMovablePools() {
    const LevelDatabase* database = GameController::GetLevelDatabase();
    if (!database) return;
    for (int i = 0; i < database->MovableObjectsCount(); ++i) {
        const MovableObject* kind = database->GetMovableObject(i);
        movablePools[kind] = UnderGameRoot(eng::ObjectPools::Create(kind->name, TemplateOf(kind->Model()), kInitialPoolSize));
    }
}

eng::ObjectPool* LevelPoolHandler::GetObstaclePool(const Obstacle* kind) { return PoolOf(obstaclePools, kind); }
eng::ObjectPool* LevelPoolHandler::GetMovablePool(const MovableObject* kind) { return PoolOf(movablePools, kind); }

// Takes back the obstacles of the whole lot, including any placed a moment ago, so a caller that
// has waited must first check that its placement is still current.
void LevelPoolHandler::ReturnObstaclesToPool() { ReturnPools(obstaclePools); }
void LevelPoolHandler::ReturnMovablesToPool() { ReturnPools(movablePools); }

void LevelPoolHandler::ReturnEverythingToPool() {
    ReturnObstaclesToPool();
    ReturnMovablesToPool();
}

// Until the pools are built again, a lookup of an obstacle kind gives null. The same holds for
// cars below.
void LevelPoolHandler::DeleteObstaclePools() { DeletePools(obstaclePools); }
void LevelPoolHandler::DeleteMovablesPools() { DeletePools(movablePools); }
