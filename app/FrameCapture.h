#pragma once
// Pictures of the running game as PNG files, for runs that have no window of their own: the
// headless driver's `screenshot` command. The renderer opens on the first capture in a hidden
// window of the screen's size (off-screen through EGL when there is no display) and stays open.
#include <string>

namespace eng {
class Scene;
}

// True when a display server is named in the environment.
bool HaveDisplay();
// Without a display, SDL is asked for its off-screen video driver (unless one is chosen already).
void PreferOffscreenWithoutDisplay();

class FrameCapture {
public:
    // Renders the scene at the screen size (eng::Screen, which is left as it was) and writes the
    // picture. False with the reason in `error` when no GL context can be made or the file
    // cannot be written.
    static bool Save(eng::Scene& scene, const std::string& path, std::string& error);
};
