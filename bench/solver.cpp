// The solver over the shipped catalogue: solves per second and states per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "level/LevelLoader.h"
#include "tools/solver/Solver.h"

namespace {

void SolveAll(benchmark::State& state, const std::vector<Level> LevelDatabase::*list) {
    eng::World world;
    LevelLoadResult loaded = LevelLoader::Load(CURBSIDE_ASSETS_DIR);
    if (!loaded.database) {
        state.SkipWithError("the catalogue does not load");
        return;
    }
    const std::vector<Level>& levels = (*loaded.database).*list;
    int64_t solves = 0, states = 0;
    for (auto _ : state) {
        for (const Level& level : levels) {
            const SolveResult result = SolveLevel(level);
            benchmark::DoNotOptimize(result.steps.data());
            states += result.expanded;
            ++solves;
        }
    }
    state.counters["solves"] = benchmark::Counter(static_cast<double>(solves), benchmark::Counter::kIsRate);
    state.counters["states"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}

void BM_SolveMainLevels(benchmark::State& state) { SolveAll(state, &LevelDatabase::levels); }
void BM_SolveNormalChallenges(benchmark::State& state) { SolveAll(state, &LevelDatabase::normalLevels); }
void BM_SolveHardChallenges(benchmark::State& state) { SolveAll(state, &LevelDatabase::hardLevels); }

BENCHMARK(BM_SolveMainLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveNormalChallenges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveHardChallenges)->Unit(benchmark::kMillisecond);

} // namespace
