// The shipped game in play on the biggest shipped lot (main level 100: 15 x 15, 44 cars) at
// 540 x 960 with shadows and the outline pass, through the real renderer:
//   BM_SceneSimulation  one frame of the game (fixed steps, cars, UI) without drawing
//   BM_SceneLayout      the same after the screen changed its size: every canvas laid out again
//   BM_SceneRender      drawing that frame, waiting for the GPU (on llvmpipe: more CPU threads)
//   BM_SceneFrame       both, as the window does per frame
//   BM_SceneFrameMoving both, with a car moving in every frame
// "Time" is wall clock; "CPU" is the main thread's own. Counters: the vertices of the last frame
// in the lit and in the shadow pass (three per triangle; `distinct` and `shadowDistinct` count
// the vertices among them that the vertex shader runs on) and its draw calls, `shadowKept` 1 when
// its shadow map was kept from the frame before (nothing that throws a shadow moved),
// `stillShadowKept` 1 when only the moving casters were drawn over the kept depths of the still
// ones, `opaquesKept` 1 when its opaque images were put back (nothing they are drawn from
// changed), `opaquesInPart` 1 when they were put back and drawn again where something changed,
// `edgesKept` 1 when its outline was drawn from the edges found in an earlier frame, `edgesInPart`
// 1 when they were found again only where the images were drawn in part; `processMs`, the
// processor time of every thread of the program per frame (llvmpipe's rasterisers included):
// the work done, which moves far less with the machine's load than the wall clock.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "backend/Backend.h"
#include "bench/reference/ShippedGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "level/LevelObjectsSpawner.h"
#include "simulation/MovableController.h"

namespace {

using bench::kFrame;

double ProcessMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void Count(benchmark::State& state, double processMsBefore) {
    state.counters["processMs"] = (ProcessMs() - processMsBefore) / static_cast<double>(state.iterations());
    const eng::RenderStats& stats = eng::Backend::Stats();
    state.counters["vertices"] = stats.vertices;
    state.counters["shadowVertices"] = stats.shadowVertices;
    state.counters["distinct"] = stats.distinctVertices;
    state.counters["shadowDistinct"] = stats.shadowDistinctVertices;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["shadowKept"] = stats.shadowMapsKept;
    state.counters["stillShadowKept"] = stats.stillShadowsKept;
    state.counters["opaquesKept"] = stats.opaquesKept;
    state.counters["edgesKept"] = stats.edgesKept;
    state.counters["edgesInPart"] = stats.edgesInPart;
    state.counters["opaquesInPart"] = stats.opaquesInPart;
}

void BM_SceneSimulation(benchmark::State& state) {
    bench::ShippedGame game;
    if (!game.Built()) return state.SkipWithError("the game scene does not build");
    game.StartPlaying();
    for (auto _ : state) game.World().Frame(kFrame);
}
BENCHMARK(BM_SceneSimulation)->Unit(benchmark::kMicrosecond);

// The screen a pixel wider and back in turns, as while the window is resized: each frame lays
// out every root canvas, each element finding its components on the way.
void BM_SceneLayout(benchmark::State& state) {
    bench::ShippedGame game;
    if (!game.Built()) return state.SkipWithError("the game scene does not build");
    game.StartPlaying();
    const int width = eng::Screen::width;
    int wider = 0;
    for (auto _ : state) {
        wider = 1 - wider;
        eng::Screen::width = width + wider;
        game.World().Frame(kFrame);
    }
    eng::Screen::width = width;
}
BENCHMARK(BM_SceneLayout)->Unit(benchmark::kMicrosecond);

// The first frame drawn of a world also uploads its meshes and the pictures it shows first, and
// the second keeps the images a still scene puts back afterwards: both are drawn before the
// timed frames, which are frames of the game in play.
void DrawTwice(bench::ShippedGame& game) {
    for (int frame = 0; frame < 2; ++frame) {
        eng::Backend::Render(game.World().GetScene());
        eng::Backend::Finish();
    }
}

void BM_SceneRender(benchmark::State& state) {
    if (!bench::OpenBackend().empty()) return state.SkipWithError(bench::OpenBackend().c_str());
    bench::ShippedGame game;
    if (!game.Built()) return state.SkipWithError("the game scene does not build");
    game.StartPlaying();
    DrawTwice(game);
    const double before = ProcessMs();
    for (auto _ : state) {
        eng::Backend::Render(game.World().GetScene());
        eng::Backend::Finish();
    }
    Count(state, before);
}
BENCHMARK(BM_SceneRender)->Unit(benchmark::kMillisecond);

void BM_SceneFrame(benchmark::State& state) {
    if (!bench::OpenBackend().empty()) return state.SkipWithError(bench::OpenBackend().c_str());
    bench::ShippedGame game;
    if (!game.Built()) return state.SkipWithError("the game scene does not build");
    game.StartPlaying();
    DrawTwice(game);
    const double before = ProcessMs();
    for (auto _ : state) {
        game.World().Frame(kFrame);
        eng::Backend::Render(game.World().GetScene());
        eng::Backend::Finish();
    }
    Count(state, before);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

// The same with one car moved by a hair (there and back) in every frame, as while a car drives:
// the opaque images are drawn again where the car and its shadow are, the shadow map from the
// still casters' kept depths and the moving car.
void BM_SceneFrameMoving(benchmark::State& state) {
    if (!bench::OpenBackend().empty()) return state.SkipWithError(bench::OpenBackend().c_str());
    bench::ShippedGame game;
    if (!game.Built()) return state.SkipWithError("the game scene does not build");
    game.StartPlaying();
    if (LevelObjectsSpawner::movables.empty()) return state.SkipWithError("no car on the lot");
    eng::Transform& car = LevelObjectsSpawner::movables.front()->GetGameObject()->GetTransform();
    DrawTwice(game);
    float nudge = 1e-3f;
    auto drive = [&] {
        car.SetPosition(car.Position() + eng::Vec3(nudge, 0, 0));
        nudge = -nudge;
        game.World().Frame(kFrame);
        eng::Backend::Render(game.World().GetScene());
        eng::Backend::Finish();
    };
    // The first frame of a drive also draws the shadow map of the cars that stand still.
    drive();
    const double before = ProcessMs();
    for (auto _ : state) drive();
    Count(state, before);
}
BENCHMARK(BM_SceneFrameMoving)->Unit(benchmark::kMillisecond);

} // namespace
