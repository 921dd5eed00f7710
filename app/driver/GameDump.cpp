/*
 * Registers the game's own sections as functions that read static state and the spawned objects
 * when they run. LevelSection describes the level's data, whereas CarsSection and ObstaclesSection
 * walk the objects spawned on the lot and the two pool counts cover what is out of the pools, so
 * the three views can differ while a level changes. No level, camera or car data gives empty
 * arrays, zeros or -1 instead of a failure.
 */
#include "app/driver/GameDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/ui/Text.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "game/GameUIController.h"
#include "game/LevelController.h"
#include "game/UIController.h"
#include "level/Level.h"
#include "level/LevelObjectsSpawner.h"
#include "level/LevelPoolHandler.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleController.h"
#include "simulation/UITouchHandler.h"

namespace {

// The counts come from the level's own lists and not from the spawned objects. Without a level the
// size is an empty array, so `level.size.0` is not found, while both counts are 0.
DumpJson LevelSection() {
    DumpJson level = DumpJson::object();
    GameUIController* ui = UIController::gameUI;
    level["label"] = ui && ui->levelText ? ui->levelText->text : "";
    const Level* current = LevelController::CurrentLevel;
    level["size"] = current ? DumpJson::array({current->size.x, current->size.y}) : DumpJson::array();
    level["cars"] = current ? current->movableObjects.size() : 0;
    level["obstacles"] = current ? current->obstacles.size() : 0;
    return level;
}

// `index` is the position in LevelObjectsSpawner::movables, the same list that the driver's
// swipe-car and tap-car commands index.
DumpJson CarsSection() {
    DumpJson cars = DumpJson::array();
    eng::Camera* camera = CameraController::MainCamera;
    for (size_t i = 0; i < LevelObjectsSpawner::movables.size(); ++i) {
        MovableController* car = LevelObjectsSpawner::movables[i];
        eng::Vec3 position = car->Position();
        DumpJson entry = DumpJson::object();
        entry["index"] = i;
        // -1 marks a car without data; its size then falls back to a default Vec2Int.
        entry["shopIndex"] = car->Data() ? car->Data()->element->shopIndex : -1;
        const eng::Vec2Int size = car->Data() ? car->Data()->element->fieldElement.size : eng::Vec2Int{};
        entry["size"] = DumpJson::array({size.x, size.y});
        entry["pos"] = DumpVec(position);
        entry["yaw"] = DumpNumber(car->Euler().y);
        // The x component alone stands for the scale, so a change on another axis does not show
        // here.
        entry["scale"] = DumpNumber(car->GetTransform()->LocalScale().x);
        entry["isMoving"] = car->IsMoving();
        entry["isFinishing"] = car->IsFinishing();
        entry["interactable"] = car->IsInteractable();
        entry["outline"] = car->outline && car->outline->Enabled();
        // Without a main camera this is an empty array, not a point at 0, 0.
        entry["screen"] = camera ? DumpVec(eng::Vec2(camera->WorldToScreenPoint(position))) : DumpJson::array();
        cars.push_back(std::move(entry));
    }
    return cars;
}

// Objects out of their pools: the cars on the lot and those still driving away, the obstacles on
// the lot. Any other belongs to no level.
template <class Pools>
int OutOfPools(const Pools& pools) {
    // Sums over the kinds and skips null pools: 3 active, no pool and 2 active give 5.
    int shown = 0;
    for (const auto& [kind, pool] : pools)
        if (pool) shown += pool->ActiveCount();
    return shown;
}

DumpJson CarsShown() { return OutOfPools(LevelPoolHandler::movablePools); }
DumpJson ObstaclesShown() { return OutOfPools(LevelPoolHandler::obstaclePools); }

// Follows the order of the spawner's list, so `obstacles.0` is its first obstacle; the indices are
// separate from those of the cars.
DumpJson ObstaclesSection() {
    DumpJson obstacles = DumpJson::array();
    for (size_t i = 0; i < LevelObjectsSpawner::obstacles.size(); ++i) {
        ObstacleController* obstacle = LevelObjectsSpawner::obstacles[i];
        DumpJson entry = DumpJson::object();
        entry["index"] = i;
        entry["pos"] = DumpVec(obstacle->Position());
        entry["yaw"] = DumpNumber(obstacle->EulerAngles().y);
        entry["scale"] = DumpNumber(obstacle->GetTransform()->LocalScale().x);
        entry["tilting"] = obstacle->IsTilting();
        obstacles.push_back(std::move(entry));
    }
    return obstacles;
}

} // namespace

// The names given here are the first keys of an expectation's path: `stage.win` finds this
// section, then its key. Renaming one breaks the scripts that use it.
void AddGameSections(StateDump& dump) {
    dump.Add("time", [] { return DumpJson(DumpNumber(eng::Time::time)); });
    dump.Add("frame", [] { return DumpJson(eng::Time::frameCount); });
    dump.Add("stage", [] {
        return DumpJson{{"start", GameController::StartStage},
                        {"game", GameController::GameStage},
                        {"win", GameController::WinStage}};
    });
    dump.Add("currentLevelId", [] { return DumpJson(GameController::CurrentLevelId()); });
    dump.Add("actualLevelId", [] { return DumpJson(GameController::ActualLevelId()); });
    dump.Add("coins", [] { return DumpJson(GameController::CoinsCount()); });
    dump.Add("touchEnabled", [] { return DumpJson(UITouchHandler::Enabled); });
    dump.Add("canReplay", [] { return DumpJson(UITouchHandler::CanReplay); });
    dump.Add("level", LevelSection);
    dump.Add("cars", CarsSection);
    dump.Add("carsShown", CarsShown);
    dump.Add("obstacles", ObstaclesSection);
    dump.Add("obstaclesShown", ObstaclesShown);
}
