// One frame of a scene with 1,000 live routines spread over 100 components, each looping through
// a frame wait, a short timed wait, a condition and, for some, a fixed step.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

struct Idle : eng::Component {};

long g_ticks = 0;

eng::Routine Loop(int id) {
    for (;;) {
        co_await eng::Wait::Frame();
        ++g_ticks;
        co_await eng::Wait::Seconds(0.05f * static_cast<float>(id % 7));
        co_await eng::Wait::Until([] { return g_ticks % 3 != 0; });
        if (id % 4 == 0) co_await eng::Wait::FixedStep();
    }
}

void BM_FrameWith1000Routines(benchmark::State& state) {
    eng::World world;
    for (int c = 0; c < 100; ++c) {
        auto* owner = eng::GameObject::Create("owner")->AddComponent<Idle>();
        for (int r = 0; r < 10; ++r) (void)owner->StartRoutine(Loop(c * 10 + r));
    }
    world.Frames(10);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.counters["running"] = static_cast<double>(world.GetScene().System<eng::RoutineScheduler>().RunningCount());
    benchmark::DoNotOptimize(g_ticks);
}
BENCHMARK(BM_FrameWith1000Routines);

} // namespace
