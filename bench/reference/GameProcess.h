#pragma once
// The real game program run as a child process for the benches, with a fresh player folder (a
// first start) each time.
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct GameRun {
    bool ok = false; // exited by itself (or on the interrupt) with 0
    double wallMs = 0, cpuMs = 0, peakMB = 0; // processor time of all its threads; peak resident set
};

// Runs build/curbside with these arguments, standard input from `input`. With a positive
// `interruptAfter` (seconds) it gets SIGINT then, as when the window is closed.
GameRun RunGame(std::vector<std::string> args, const std::filesystem::path& input, double interruptAfter = 0);

} // namespace bench
