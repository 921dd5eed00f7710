/*
 * Starts the game binary as a child, waits for it and takes its cost from the usage record that
 * wait4 fills in. The player folder is a temporary one, removed after the run. If the folder
 * cannot be made or the child cannot be started or collected, the result keeps its defaults, with
 * `ok` false.
 */
#include "bench/reference/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace bench {
namespace {

namespace fs = std::filesystem;

double Ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

} // namespace

GameRun RunGame(std::vector<std::string> args, const fs::path& input, double interruptAfter) {
    GameRun run;
    std::string pattern = (fs::temp_directory_path() / "curbside-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return run;
    args.insert(args.begin(), {std::string(CURBSIDE_BINARY_DIR) + "/curbside", "--data-dir", pattern});
    // These pointers lead into the strings of `args`, which must not change until the child is
    // started.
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
    if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        if (interruptAfter > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(interruptAfter));
            // The child is not yet waited for, so its process id cannot have passed to another
            // process, even if it ended early.
            kill(child, SIGINT);
        }
        if (wait4(child, &status, 0, &usage) == child) {
            run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            run.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
            // Linux gives the peak in kilobytes: 204800 becomes 200 MB.
            run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&files);
    std::error_code ec;
    fs::remove_all(pattern, ec);
    return run;
}

} // namespace bench
