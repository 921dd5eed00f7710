// The shipped game in play on the biggest shipped lot (main level 100: 15 x 15, 44 cars) at
// 540 x 960 with shadows and the outline pass, through the real renderer:
//   BM_SceneSimulation  one frame of the game (fixed steps, cars, UI) without drawing
//   BM_SceneRender      drawing that frame, waiting for the GPU (on llvmpipe: more CPU threads)
//   BM_SceneFrame       both, as the window does per frame
// "Time" is wall clock; "CPU" is the main thread's own. Counters: the vertices of the last frame
// in the lit and in the shadow pass, and its draw calls.
#include <benchmark/benchmark.h>

#include "backend/Backend.h"
#include "bench/reference/ShippedGame.h"

namespace {

using bench::kFrame;

void Count(benchmark::State& state) {
    const eng::RenderStats& stats = eng::Backend::Stats();
    state.counters["vertices"] = stats.vertices;
    state.counters["shadowVertices"] = stats.shadowVertices;
    state.counters["drawCalls"] = stats.drawCalls;
}

void BM_SceneSimulation(benchmark::State& state) {
    bench::ShippedGame game;
    if (!game.Built()) return state.SkipWithError("the game scene does not build");
    game.StartPlaying();
    for (auto _ : state) game.World().Frame(kFrame);
}
BENCHMARK(BM_SceneSimulation)->Unit(benchmark::kMicrosecond);

void BM_SceneRender(benchmark::State& state) {
    if (!bench::OpenBackend().empty()) return state.SkipWithError(bench::OpenBackend().c_str());
    bench::ShippedGame game;
    if (!game.Built()) return state.SkipWithError("the game scene does not build");
    game.StartPlaying();
    for (auto _ : state) {
        eng::Backend::Render(game.World().GetScene());
        eng::Backend::Finish();
    }
    Count(state);
}
BENCHMARK(BM_SceneRender)->Unit(benchmark::kMillisecond);

void BM_SceneFrame(benchmark::State& state) {
    if (!bench::OpenBackend().empty()) return state.SkipWithError(bench::OpenBackend().c_str());
    bench::ShippedGame game;
    if (!game.Built()) return state.SkipWithError("the game scene does not build");
    game.StartPlaying();
    for (auto _ : state) {
        game.World().Frame(kFrame);
        eng::Backend::Render(game.World().GetScene());
        eng::Backend::Finish();
    }
    Count(state);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

} // namespace
