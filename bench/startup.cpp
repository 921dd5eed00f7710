// Start-up of the real game program, a fresh process and a fresh player folder (a first start)
// each run, to its first frame:
//   BM_StartHeadless  curbside --headless, a script of one frame, then its exit
//   BM_StartWindowed  curbside --screenshot at 540 x 960 after one frame: window and GL opened,
//                     the sound device, the scene, the first frame run and drawn, written as a
//                     PNG (about 10 ms of it), and the exit
// Time is the wall clock of the whole process; counters: the process's processor time (llvmpipe
// threads included) and its peak resident memory (shared libraries and GL driver included).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double wallMs = 0, cpuMs = 0, peakMB = 0;
};

double Ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// Runs the game with these arguments and a fresh player folder, standard input from `input`.
Run RunGame(std::vector<std::string> args, const fs::path& input) {
    Run run;
    std::string pattern = (fs::temp_directory_path() / "curbside-start-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return run;
    args.insert(args.begin(), {std::string(CURBSIDE_BINARY_DIR) + "/curbside", "--data-dir", pattern});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    rusage usage{};
    if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ) == 0 &&
        wait4(child, &status, 0, &usage) == child) {
        run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        run.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
        run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&files);
    std::error_code ec;
    fs::remove_all(pattern, ec);
    return run;
}

void Time(benchmark::State& state, const std::vector<std::string>& args, const fs::path& input) {
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        const Run run = RunGame(args, input);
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

BENCHMARK(BM_StartHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
