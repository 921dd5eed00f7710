/*
 * Places the current level's objects from the pools, keeps them in class-level lists, and runs the
 * routines that grow them in or shrink them away. SpawnCars and SpawnObstacles clear the lot of
 * the last placement, raise a counter and fill the list. The bounce routines remember that counter
 * and compare it after their waits, because a new placement may have replaced the objects
 * meanwhile. They work on handles copied from the lists, since an object can leave a list or be
 * destroyed while a routine waits.
 */
#include "level/LevelObjectsSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Outline.h"
#include "engine/resources/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "game/GameAudioController.h"
#include "game/LevelController.h"
#include "level/Level.h"
#include "level/LevelPoolHandler.h"
#include "rules/GameManager.h"
#include "simulation/ObstacleController.h"

namespace {

constexpr float kHalfScale = 0.5f;
constexpr float kQuickPhase = 0.15f; // the small step of a grow-in or shrink-out
constexpr float kSlowPhase = 0.35f;  // the eased step
constexpr float kSettleTime = 0.5f;  // a sequence's last wait beyond its objects

// Handles instead of raw pointers, because the result is used across waits: Get gives null for an
// object that is gone, where a raw pointer would dangle.
template <class T>
std::vector<eng::Handle<T>> Snapshot(const std::vector<T*>& list) {
    return std::vector<eng::Handle<T>>(list.begin(), list.end());
}

// Grows from the scale the object has now. The bounce routines place objects at 0, so the scale
// goes to 0.5 in 0.15 s and then to 1 in 0.35 s, where BackOut shoots a little past 1 before
// settling.
void GrowIn(eng::Component* object) {
    eng::Transform* transform = object->GetTransform();
    eng::Tweens::CreateSequence(object->GetGameObject())
        .Append(eng::Tweens::Scale(transform, kHalfScale, kQuickPhase))
        .Append(eng::Tweens::Scale(transform, 1, kSlowPhase).SetEase(eng::Ease::BackOut));
}

// endStep runs once the object has shrunk to nothing.
void ShrinkOut(eng::Component* object, std::function<void()> endStep) {
    // GrowIn in reverse: the eased step to 0.5 comes first (0.35 s), then the quick one to 0 (0.15
    // s), so endStep runs after about half a second.
    eng::Transform* transform = object->GetTransform();
    eng::Tweens::CreateSequence(object->GetGameObject())
        .Append(eng::Tweens::Scale(transform, kHalfScale, kSlowPhase).SetEase(eng::Ease::BackIn))
        .Append(eng::Tweens::Scale(transform, 0, kQuickPhase))
        .OnComplete(std::move(endStep));
}

// What every hide sequence does with an object that has shrunk away.
void PutAway(eng::Component* object) {
    object->GetGameObject()->SetActive(false);
    // The object goes back at full size, because a later user may not set one: RestoreCarsFromSave
    // takes cars from the pools without setting a scale itself.
    object->GetTransform()->SetLocalScale(eng::Vec3(1));
}

// What the last placement left out of the pools goes back before the next is made: the lists may
// have dropped such objects already, or point at ones that are gone, so the pools are asked. A car
// driving out along the road finishes its way.
void PutAwayCarsLeftOut() {
    for (const auto& [kind, pool] : LevelPoolHandler::movablePools)
        for (eng::GameObject* object : pool->Instances()) {
            // An inactive object is already back in its pool, so it is not disabled a second time.
            if (!object->ActiveSelf()) continue;
            auto* car = object->GetComponent<MovableController>();
            if (car && car->IsFinishing()) continue;
            object->SetActive(false);
            // No scale is reset here, as SpawnCars gives each car it places its starting scale.
            if (car) car->Disable();
        }
}

void PutAwayObstaclesLeftOut() {
    for (const auto& [kind, pool] : LevelPoolHandler::obstaclePools)
        for (eng::GameObject* object : pool->Instances()) {
            if (!object->ActiveSelf()) continue;
            object->SetActive(false);
            object->GetTransform().SetLocalScale(eng::Vec3(1));
            if (auto* obstacle = object->GetComponent<ObstacleController>()) obstacle->Disable();
        }
}

// Zero hides an object that is on the lot but still waits for its turn to grow.
eng::Vec3 ScaleOf(bool scaled) { return eng::Vec3(scaled ? 1.0f : 0.0f); }

// What the hide sequences share: the objects shrink away one after another, interval apart, each
// with the next pitch of the rising hide sound. Once an object has shrunk, beforePutAway (if any)
// runs on it, then it is put away and disabled. The sequence stops once placements (the counter of
// the objects' kind) has moved on: the objects may then stand on the new lot.
template <class T>
eng::Routine ShrinkEach(std::vector<eng::Handle<T>> objects, float interval, void (*beforePutAway)(T*),
                        const int& placements) {
    // placement is a copy from the start, while placements refers to the live counter; a
    // difference between them shows a new placement. Passed by value, placements could not change
    // here. objects is by value so that the routine owns its list across the waits.
    const int placement = placements;
    const int n = static_cast<int>(objects.size());
    for (int i = 0; i < n && placements == placement; ++i) {
        GameAudioController::Source at;
        // An object that is gone leaves at at its default, but the sound and the wait still
        // follow, so pitch and rhythm keep their steps.
        if (T* object = objects[static_cast<size_t>(i)].Get()) {
            at = object->GetTransform()->Position();
            // Runs when the shrink ends, while the loop has moved on: with 4 objects 0.05 s apart
            // the last starts at 0.15 s, before the first has gone at about 0.5 s.
            ShrinkOut(object, [object, beforePutAway] {
                if (beforePutAway) beforePutAway(object);
                PutAway(object);
                object->Disable();
            });
        }
        GameAudioController::PlayBounceHide(LevelObjectsSpawner::BouncePitch(i, n), at);
        co_await eng::Wait::Seconds(interval);
    }
}

} // namespace

void LevelObjectsSpawner::ResetStatics() {
    instance = nullptr;
    movables.clear();
    obstacles.clear();
    savedMovables.clear();
    finishingMovables.clear();
    carPlacements = 0;
    obstaclePlacements = 0;
}

LevelObjectsSpawner::~LevelObjectsSpawner() {
    // A newer scene object may have taken over instance already, and its pointer must stay.
    if (instance == this) instance = nullptr;
}

void LevelObjectsSpawner::Awake() {
    // Comes before the assignment, because ResetStatics sets instance to null too.
    ResetStatics();
    instance = this;
}

// Larger groups get shorter gaps, so the whole run stays brief: 4 objects take 4 * 0.05 = 0.2 s,
// and 30 take 30 * 0.016 = 0.48 s. The steps are at 5 and 10 objects.
float LevelObjectsSpawner::BounceInterval(int n) { return n < 5 ? 0.05f : n < 10 ? 0.03f : 0.016f; }

// Longer gaps than in a bounce, so the cars go visibly in turn: 4 cars take 0.8 s and 20 cars take
// 2 s.
float LevelObjectsSpawner::OneByOneInterval(int n) { return n < 5 ? 0.2f : n < 10 ? 0.15f : 0.1f; }

// Rises from 0.75 to just under 1.25: for n = 4 the pitches are 0.75, 0.875, 1 and 1.125. n must
// not be zero, which holds for the loops here, as they call it with i below n.
float LevelObjectsSpawner::BouncePitch(int i, int n) {
    return 0.75f + 0.5f * static_cast<float>(i) / static_cast<float>(n);
}

// With scaled the cars stand at full size at once; without it they have zero scale and need GrowIn
// to be seen.
void LevelObjectsSpawner::SpawnCars(bool scaled) {
    PutAwayCarsLeftOut();
    movables.clear();
    // Counts up before the level is looked at, so older sequences stop even when there is no level
    // to place.
    ++carPlacements;
    const Level* level = LevelController::CurrentLevel;
    if (!level) return;
    for (const MovableObjectData& data : level->movableObjects) {
        eng::ObjectPool* pool = LevelPoolHandler::GetMovablePool(data.element);
        eng::GameObject* object = pool ? pool->Take() : nullptr;
        // A placement without a pool or a free object is skipped, so movables can be shorter than
        // the level's list and its indexes need not match.
        if (!object) continue;
        auto* car = object->GetComponent<MovableController>();
        if (!car) {
            eng::Log::Error("The model of pool '" + pool->Name() + "' has no MovableController");
            // The object was already taken from the pool; left active, it would stand on the lot
            // without being in movables.
            object->SetActive(false);
            continue;
        }
        // The car is given the address of the level's own record. SaveCars later uses the car's
        // record to find its pool again.
        car->Init(&data);
        object->GetTransform().SetLocalScale(ScaleOf(scaled));
        movables.push_back(car);
    }
}

void LevelObjectsSpawner::SpawnObstacles(bool scaled) {
    PutAwayObstaclesLeftOut();
    obstacles.clear();
    // Obstacles have their own counter, so placing them does not stop a running car sequence.
    ++obstaclePlacements;
    const Level* level = LevelController::CurrentLevel;
    if (!level) return;
    for (int i = 0; i < level->ObstaclesCount(); ++i) {
        const ObstacleData& data = level->GetObstacle(i);
        eng::ObjectPool* pool = LevelPoolHandler::GetObstaclePool(data.element);
        eng::GameObject* object = pool ? pool->Take() : nullptr;
        if (!object) continue;
        auto* obstacle = object->GetComponent<ObstacleController>();
        if (!obstacle) {
            eng::Log::Error("The model of pool '" + pool->Name() + "' has no ObstacleController");
            object->SetActive(false);
            continue;
        }
        // Init runs at full scale, however the object was left in the pool; the starting scale is
        // applied after it.
        object->GetTransform().SetLocalScale(eng::Vec3(1));
        obstacle->Init(&data);
        object->GetTransform().SetLocalScale(ScaleOf(scaled));
        obstacles.push_back(obstacle);
    }
    eng::Log::Info("Obstacles: " + std::to_string(obstacles.size()));
}

eng::Routine LevelObjectsSpawner::SpawnBounceCars() {
    SpawnCars(false);
    // Read after SpawnCars, which raises the counter. Read before it, the first check in the loop
    // would end the routine.
    const int placement = carPlacements;
    const int n = MovablesCount();
    const float interval = BounceInterval(n);
    // A car may leave movables while the others still grow in, which would shift the indexes. The
    // copy keeps its n entries.
    const auto cars = Snapshot(movables);
    for (int i = 0; i < n; ++i) {
        if (carPlacements != placement) co_return;
        GameAudioController::Source at;
        if (MovableController* car = cars[static_cast<size_t>(i)].Get()) {
            GrowIn(car);
            at = car->Position();
        }
        GameAudioController::PlayBounceSpawn(BouncePitch(i, n), at);
        co_await eng::Wait::Seconds(interval);
    }
    // Lets the last car finish growing: with 4 cars it starts at 0.15 s and is done at about 0.65
    // s, while this wait ends at 0.2 + 0.2 + 0.5 = 0.9 s.
    co_await eng::Wait::Seconds(interval * static_cast<float>(n) + kSettleTime);
    // A newer placement has its own sequence, and the buttons must not be enabled while that one
    // still runs.
    if (carPlacements != placement) co_return;
    if (GameManager* rules = GameManager::GetInstance()) rules->canClickBtn = true;
}

// Works like SpawnBounceCars but ends right after the loop: it neither waits for the last obstacle
// to finish growing nor enables the buttons.
eng::Routine LevelObjectsSpawner::SpawnBounceObstacles() {
    SpawnObstacles(false);
    const int placement = obstaclePlacements;
    const int n = static_cast<int>(obstacles.size());
    const float interval = BounceInterval(n);
    const auto placed = Snapshot(obstacles);
    for (int i = 0; i < n && obstaclePlacements == placement; ++i) {
        GameAudioController::Source at;
        if (ObstacleController* obstacle = placed[static_cast<size_t>(i)].Get()) {
            GrowIn(obstacle);
            at = obstacle->GetTransform()->Position();
        }
        GameAudioController::PlayBounceSpawn(BouncePitch(i, n), at);
        co_await eng::Wait::Seconds(interval);
    }
}

eng::Routine LevelObjectsSpawner::HideBounceCars() {
    const int n = MovablesCount();
    eng::Log::Info("Cars: " + std::to_string(n));
    const float interval = BounceInterval(n);
    const int placement = carPlacements;
    // Passes the counter itself, not the copy, so that ShrinkEach sees it change.
    co_await ShrinkEach<MovableController>(Snapshot(movables), interval, nullptr, carPlacements);
    // The count is taken again, so cars that left the list meanwhile shorten the wait. kSettleTime
    // alone is as long as one shrink (0.35 + 0.15 s), so the last car is put away before the list
    // is cleared.
    co_await eng::Wait::Seconds(interval * static_cast<float>(MovablesCount()) + kSettleTime);
    // After a newer placement the list holds the new cars, which must stay.
    if (carPlacements == placement) movables.clear();
}

eng::Routine LevelObjectsSpawner::HideBounceObstacles() {
    const int n = static_cast<int>(obstacles.size());
    const float interval = BounceInterval(n);
    const int placement = obstaclePlacements;
    co_await ShrinkEach<ObstacleController>(Snapshot(obstacles), interval, nullptr, obstaclePlacements);
    co_await eng::Wait::Seconds(interval * static_cast<float>(n) + kSettleTime);
    // Both steps below act on whatever is placed now: after a newer placement they would empty its
    // list and take its obstacles off the lot.
    if (obstaclePlacements != placement) co_return;
    obstacles.clear();
    LevelPoolHandler::ReturnObstaclesToPool();
}

// Each car goes to LevelController::MovableFinished once it has shrunk, while it is still active.
// The gaps of 0.1 to 0.2 s are shorter than a shrink, so the last cars can still be shrinking when
// this routine ends. It does not clear movables itself.
eng::Routine LevelObjectsSpawner::HideBounceCarsOneByOne() {
    const int n = MovablesCount();
    eng::Log::Info("Cars: " + std::to_string(n));
    co_await ShrinkEach<MovableController>(Snapshot(movables), OneByOneInterval(n), &LevelController::MovableFinished,
                                           carPlacements);
}

void LevelObjectsSpawner::HideByVIPCar() {
    // The routine runs on the scene object; without one, nothing is hidden.
    if (instance) instance->StartRoutine(HideBounceCarsOneByOne());
}

// Keeps the order of the other cars and does nothing when the car is not listed. The car itself is
// not disabled.
void LevelObjectsSpawner::RemoveCarInList(MovableController* car) { std::erase(movables, car); }

void LevelObjectsSpawner::DisableMovables() {
    // Runs over the live list, so Disable must not add or remove entries of movables. The cars
    // stay listed.
    for (MovableController* car : movables) car->Disable();
}

void LevelObjectsSpawner::SetInteractables(MovableController* car) {
    // Leaves just the given car interactable. With null no car matches, so the whole list is
    // switched off.
    for (MovableController* each : movables) each->SetInteractable(each == car);
}

void LevelObjectsSpawner::ResetInteractables() {
    for (MovableController* each : movables) each->SetInteractable(true);
}

void LevelObjectsSpawner::SaveCars() {
    savedMovables.clear();
    for (MovableController* car : movables) {
        // The state is taken before Disable, so it shows the car as it stood on the lot.
        savedMovables.emplace_back(car->Data(), car->CreateState());
        car->Disable();
    }
    movables.clear();
}

void LevelObjectsSpawner::RestoreCarsFromSave() {
    // Appends to movables in the saved order without clearing it first; SaveCars left it empty.
    // The snapshot is kept, so it can be restored again. Its record pointers lead into the level
    // data, which must still exist.
    for (const auto& [data, state] : savedMovables) {
        eng::ObjectPool* pool = LevelPoolHandler::GetMovablePool(data->element);
        eng::GameObject* object = pool ? pool->Take() : nullptr;
        auto* car = object ? object->GetComponent<MovableController>() : nullptr;
        if (!car) continue;
        car->Init(state, data);
        movables.push_back(car);
    }
}

void LevelObjectsSpawner::LightHighAllCar() {
    // A car may have no outline, so it is tested before use.
    for (MovableController* car : movables)
        if (car->outline) car->outline->SetEnabled(true);
}

void LevelObjectsSpawner::ClearLightAllCar() {
    for (MovableController* car : movables)
        if (car->outline) car->outline->SetEnabled(false);
}

const std::vector<eng::Handle<MovableController>>& LevelObjectsSpawner::FinishingMovables() {
    // The null test must come first, as the other two use the car. The caller gets a reference to
    // the shared list, and the next call may remove entries from it, so do not call this again
    // while looping over the result.
    std::erase_if(finishingMovables, [](const eng::Handle<MovableController>& handle) {
        const MovableController* car = handle.Get();
        return !car || !car->GetGameObject()->ActiveInHierarchy() || !car->IsFinishing();
    });
    return finishingMovables;
}
