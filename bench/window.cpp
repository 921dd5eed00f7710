// The game window in play, as a player leaves it running: curbside on the start screen for five
// seconds, then closed as by the window manager (SIGINT, which SDL turns into a quit).
//   BM_WindowCores  processor time over wall time of the whole process (llvmpipe's threads
//                   included): about 1 when frames are paced to the display, more when uncapped
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/reference/GameProcess.h"

namespace {

void BM_WindowCores(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("the window needs a display (run under xvfb-run)");
    double cores = 0;
    for (auto _ : state) {
        const bench::GameRun run = bench::RunGame({"--screen", "540x960"}, "/dev/null", 5.0);
        if (!run.ok) return state.SkipWithError("the game did not run and close cleanly");
        state.SetIterationTime(run.wallMs / 1e3);
        cores += run.cpuMs / run.wallMs;
    }
    state.counters["cores"] = cores / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowCores)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
