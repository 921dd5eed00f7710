#pragma once
// Where the game window stands on the desktop and how large it is.
#include <optional>

namespace eng {

// In window points (high-DPI screens give more pixels); x and y are none for a window centred
// on the screen.
struct WindowPlacement {
    std::optional<int> x, y;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
};

} // namespace eng
