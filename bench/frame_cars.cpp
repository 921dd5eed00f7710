// One frame of the lot, fixed steps included, over the number of cars: 10, 50, 100 and 200
// parked cars in rows of 15, and as many all driving at once (the cost per car should stay flat).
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

    explicit Lot(eng::Vec2Int size) {
        eng::Resources::AddContent(&RegisterCarContent);
        world.emplace();
        level.size = size;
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

void BM_FrameParkedCars(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Lot lot({15, 2 * ((count + 14) / 15)});
    for (int i = 0; i < count; ++i) lot.Park({i % 15, 2 * (i / 15)});
    lot.world->Frames(10, kFrame);
    for (auto _ : state) lot.world->Frame(kFrame);
    state.counters["perCar"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameParkedCars)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// Every car in a free lane of its own, started again whenever they have driven far: every timed
// frame has all of them accelerating or at top speed.
void BM_FrameDrivingCars(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Lot lot({2 * count, 15});
    for (int i = 0; i < count; ++i) lot.Park({2 * i, 13});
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
    state.counters["perCar"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDrivingCars)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
