// One frame of the lot, fixed steps included: 60 parked cars on a 15 x 15 lot, and 6 cars
// driving at once.
#include <benchmark/benchmark.h>

#include <deque>
#include <optional>

#include "content/cars/CarContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "level/GameConfigurations.h"
#include "level/LevelLoader.h"
#include "simulation/MovableController.h"

namespace {

constexpr float kFrame = 1.0f / 60;

const MovableObject& Car1x2() {
    static const LevelDatabase database = std::move(*LevelLoader::Load(CURBSIDE_ASSETS_DIR).database);
    static const MovableObject* kind = nullptr;
    for (const MovableObject& k : database.movableObjects)
        if (k.name == "Car1x2") kind = &k;
    return *kind;
}

// A 15 x 15 lot with its configuration and nothing else of the game scene.
struct Lot {
    std::optional<eng::World> world;
    Level level;
    GameConfigurations configurations;
    std::deque<MovableObjectData> placements;
    std::vector<MovableController*> cars;

    Lot() {
        eng::Resources::AddContent(&RegisterCarContent);
        world.emplace();
        level.size = {15, 15};
        LevelController::CurrentLevel = &level;
        GameController* controller = eng::GameObject::Create("Game")->AddComponent<GameController>();
        controller->SetEnabled(false);
        controller->gameConfigurations = &configurations;
    }

    MovableController* Park(eng::Vec2Int anchor) {
        placements.push_back({&Car1x2(), anchor, 0});
        eng::GameObject* object = eng::Resources::Instantiate(CarModelPath("Classic", "Car1x2"));
        MovableController* car = object->GetComponent<MovableController>();
        car->Init(&placements.back());
        cars.push_back(car);
        return car;
    }
};

void BM_Frame60ParkedCars(benchmark::State& state) {
    Lot lot;
    for (int i = 0; i < 60; ++i) lot.Park({i % 15, 2 * (i / 15)});
    lot.world->Frames(10, kFrame);
    for (auto _ : state) lot.world->Frame(kFrame);
}
BENCHMARK(BM_Frame60ParkedCars);

// Six cars in free lanes, started again whenever they have driven far: every timed frame has
// six cars accelerating or at top speed.
void BM_Frame6DrivingCars(benchmark::State& state) {
    Lot lot;
    for (int i = 0; i < 6; ++i) lot.Park({2 * i, 13});
    int framesSinceStart = 0;
    for (auto _ : state) {
        if (framesSinceStart == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < lot.cars.size(); ++i) {
                lot.cars[i]->Init(&lot.placements[i]);
                lot.cars[i]->TryMove({0, -200});
            }
            state.ResumeTiming();
        }
        lot.world->Frame(kFrame);
        framesSinceStart = (framesSinceStart + 1) % 60;
    }
}
BENCHMARK(BM_Frame6DrivingCars);

} // namespace
