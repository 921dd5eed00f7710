// Start-up of the real game program, a fresh process and a fresh player folder (a first start)
// each run, to its first frame:
//   BM_StartHeadless  curbside --headless, a script of one frame, then its exit
//   BM_StartWindowed  curbside --screenshot at 540 x 960 after one frame: window and GL opened,
//                     the sound device, the scene, the first frame run and drawn, written as a
//                     PNG, and the exit
//   BM_StartWindowedFirstFrame  the same to the first frame shown in the window (a script of one
//                     frame run in the window: drawn and swapped to the screen), then the exit;
//                     no PNG: writing it is the screenshot tool's work, not the start's
// Time is the wall clock of the whole process; counters: the process's processor time (llvmpipe
// threads included) and its peak resident memory (shared libraries and GL driver included).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/reference/GameProcess.h"

namespace {

namespace fs = std::filesystem;

void Time(benchmark::State& state, const std::vector<std::string>& args, const fs::path& input) {
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        const bench::GameRun run = bench::RunGame(args, input);
        if (!run.ok) return state.SkipWithError("the game did not start and exit cleanly");
        state.SetIterationTime(run.wallMs / 1e3);
        cpu += run.cpuMs;
        peak = std::max(peak, run.peakMB);
    }
    state.counters["cpuMs"] = cpu / static_cast<double>(state.iterations());
    state.counters["peakMB"] = peak;
}

fs::path Script(const char* name, const char* text) {
    const fs::path path = fs::temp_directory_path() / name;
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(text, f);
        std::fclose(f);
    }
    return path;
}

void BM_StartHeadless(benchmark::State& state) {
    Time(state, {"--headless", "--script", "-"}, Script("curbside-bench-one-frame.txt", "frames 1\n"));
}

void BM_StartWindowed(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("the window needs a display (run under xvfb-run)");
    const fs::path shot = fs::temp_directory_path() / "curbside-bench-first-frame.png";
    Time(state, {"--screen", "540x960", "--screenshot", shot.string(), "--after", "0"}, "/dev/null");
}

void BM_StartWindowedFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("the window needs a display (run under xvfb-run)");
    Time(state, {"--screen", "540x960", "--script", "-"}, Script("curbside-bench-one-frame.txt", "frames 1\n"));
}

BENCHMARK(BM_StartHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartWindowedFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
