#pragma once
// The game in its window: real frame times, rendering every frame, sound through OpenAL, and the
// window's close button to quit. Losing the focus pauses the game and its sound; F11 toggles
// fullscreen; F12 saves a picture into the player's folder; the window opens where and as large
// as it was last closed (window.json in the player's folder); the log is also written to
// curbside.log there. A screenshot run steps the game by a fixed frame time instead, writes one
// picture after the asked game time and ends (off-screen when there is no display); a script run
// executes a driver script in the window, a frame of the script being a drawn frame.
#include <iosfwd>
#include <optional>
#include <string>

#include "app/GameSetup.h"
#include "app/autoplay/AutoplayOptions.h"

struct WindowedOptions {
    GameSetup setup;
    int width = 540; // window size
    int height = 960;
    bool sizeGiven = false; // --screen: the size asked for wins over the remembered one
    std::string screenshot; // the picture of a screenshot run; empty for play
    float after = 0;        // seconds of game time before the picture
    float frameDt = 1.0f / 60.0f; // the step of a screenshot run
    std::optional<AutoplayOptions> autoplay; // the attract mode: the bot plays, then the window closes
    bool developer = false; // keeps the developer panel (level jumps, skip) on the screen
    std::istream* script = nullptr; // a driver script to run in the window
};

// Longest game time one frame may take: a stall (dragging the window, a breakpoint) must not
// throw the cars across the lot.
inline constexpr float kMaxFrameTime = 0.1f;

// Runs until the window closes (or the picture is written); returns the exit code.
int RunWindowed(const WindowedOptions& options);
