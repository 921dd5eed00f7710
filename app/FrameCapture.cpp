/*
 * Draws a scene once into a picture file, opening the backend itself if nobody has done so. The
 * backend is never closed here, so later calls of Save go straight to rendering.
 */
#include "app/FrameCapture.h"

#include <cstdlib>

#include "backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace {

// A variable that is set but empty counts as unset, so DISPLAY="" still means no display.
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The last error the backend logged while it tried to open.
std::string LastError(size_t since) {
    const std::vector<eng::LogLine> lines = eng::Log::ReadSince(since);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (line->level == eng::LogLevel::Error) return line->message;
    return "unknown reason";
}

} // namespace

bool HaveDisplay() { return Named("DISPLAY") || Named("WAYLAND_DISPLAY"); }

void PreferOffscreenWithoutDisplay() {
    if (!HaveDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

bool FrameCapture::Save(eng::Scene& scene, const std::string& path, std::string& error) {
    // Copied before Open and Render, so that the run's own size can be put back afterwards.
    const int width = eng::Screen::width, height = eng::Screen::height;
    if (!eng::Backend::IsOpen()) {
        PreferOffscreenWithoutDisplay();
        eng::BackendOptions options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        // Marks the end of the log before the attempt, so that LastError finds only errors of this
        // Open and not an older one.
        const size_t cursor = eng::Log::Count();
        if (!eng::Backend::Open(options)) {
            error = "no GL context can be made for the picture: " + LastError(cursor);
            return false;
        }
    }
    // The renderer takes the drawable's size as the screen's while it draws; the run keeps its own.
    eng::Backend::Render(scene);
    eng::Screen::width = width;
    eng::Screen::height = height;
    if (!eng::Backend::SaveScreenshot(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
