#pragma once
// One hidden window with a GL context for a whole test program; without a display it renders
// through EGL off-screen. Without a context, cases skip with the reason or fail (GlRequirement.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backend/Backend.h"
#include "engine/core/Log.h"
#include "tests/support/GlRequirement.h"

class GlTestWindow {
public:
    static void Open() {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::BackendOptions options;
        options.hidden = true;
        open() = eng::Backend::Open(options);
        if (!open()) reason() = eng::Log::Lines().empty() ? "unknown" : eng::Log::Lines().back().message;
    }
    static void Close() { eng::Backend::Close(); }
    static bool IsOpen() { return open(); }
    static const std::string& Reason() { return reason(); }

private:
    static bool& open() {
        static bool value = false;
        return value;
    }
    static std::string& reason() {
        static std::string value;
        return value;
    }
};

// Ends the calling case when there is no context (GlRequirement.h); otherwise brings the
// window's pixel size into eng::Screen, which a new world resets.
#define CURBSIDE_REQUIRE_GL()                                                     \
    do {                                                                          \
        if (!GlTestWindow::IsOpen()) CURBSIDE_GL_MISSING(GlTestWindow::Reason()); \
        eng::Backend::PumpEvents();                                               \
    } while (0)
