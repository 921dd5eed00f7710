// The headless driver's scripts from any bytes, run on one game scene that lives for the whole
// fuzzing run. Game time per input is bounded: numbers of frames and seconds above a few are cut
// down (the parser still sees them), and screenshots are left out (they need a GL context).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/GameSetup.h"
#include "app/driver/HeadlessDriver.h"
#include "app/driver/ScriptWords.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"

namespace {

// A line with its time-taking numbers cut to at most 3.
std::string Bounded(std::string_view line) {
    std::string_view rest = line;
    const std::string_view command = NextWord(rest);
    if (command == "screenshot") return "";
    if (command != "frames" && command != "advance" && command != "swipe") return std::string(line);
    std::string out(command);
    for (std::string_view word : Words(rest)) {
        out += ' ';
        const bool big = std::strtod(std::string(word).c_str(), nullptr) > 3;
        out += big ? "3" : std::string(word);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::World world;
    static std::ostringstream out, err;
    static HeadlessDriver* driver = [] {
        eng::Screen::width = 1080;
        eng::Screen::height = 1920;
        GameSetup setup{(fuzz::ScratchDir() / "player").string(), fuzz::AssetsDir().string(), std::nullopt};
        if (BuildGame(setup, err) != 0) std::abort();
        return new HeadlessDriver(world, 1.0f / 60.0f, out, err);
    }();
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::string script;
    for (std::string line; std::getline(input, line);) script += Bounded(line) + '\n';
    std::istringstream bounded(script);
    driver->Run(bounded);
    out.str("");
    err.str("");
    return 0;
}
