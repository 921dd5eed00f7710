#pragma once
// What every way of running the game does first, in a fresh world: the data folders, the game
// scene, and the level to start on.
#include <iosfwd>
#include <optional>
#include <string>

struct GameSetup {
    std::string dataDir;
    std::string assetsDir;
    // As given on the command line: a level index, stored as the current and played level before
    // the first frame. Anything that is not an index of the catalogue stops the start.
    std::optional<std::string> startLevel;
};

// Exit codes shared by the headless and the windowed game.
inline constexpr int kExitBadOption = 2;
inline constexpr int kExitCannotStart = 3;
inline constexpr int kExitNoWindow = 4;

// Builds the game scene in the current world. 0 when it is ready for its first frame; otherwise
// the exit code, with the problems written to `err`.
int BuildGame(const GameSetup& setup, std::ostream& err);
