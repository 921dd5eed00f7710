#pragma once
// The window backend as a module of its own for the desktop program: libcurbside-window.so,
// opened only by a run that shows a window (app/module/BackendLoader.cpp), so that a headless
// run never loads SDL, GL, OpenAL or FreeType. The module holds the backend alone; the engine it
// draws is the program's (the program exports its symbols and the module binds to them when it
// is opened). It hands out this table, which the program's eng::Backend and sound-device
// functions call through. Tests, benches, tools and the browser link the backend as a static
// library instead and never see the table.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "backend/Backend.h"

namespace eng {

class AudioBackend;

// The file of the module, beside the program or in its installed library folder.
inline constexpr const char* kBackendModuleFile = "libcurbside-window.so";

struct BackendModule {
    // The table's layout: a module whose table is another size was built from other sources.
    size_t size = sizeof(BackendModule);
    bool (*open)(const BackendOptions&) = nullptr;
    bool (*isOpen)() = nullptr;
    void (*close)() = nullptr;
    bool (*pumpEvents)() = nullptr;
    void (*resizeWindow)(int, int) = nullptr;
    void (*render)(Scene&) = nullptr;
    void (*present)() = nullptr;
    int (*refreshRate)() = nullptr;
    bool (*saveScreenshot)(const std::string&) = nullptr;
    FrameImage (*readFrame)() = nullptr;
    void (*finish)() = nullptr;
    void (*setFullscreen)(bool) = nullptr;
    bool (*isFullscreen)() = nullptr;
    WindowPlacement (*placement)() = nullptr;
    bool (*isShown)() = nullptr;
    void (*setFocusCallbacks)(std::function<void()>, std::function<void()>) = nullptr;
    const RenderStats& (*stats)() = nullptr;
    std::string (*keyName)(std::string_view) = nullptr;
    SceneLighting& (*lighting)() = nullptr;
    std::unique_ptr<AudioBackend> (*openSoundDevice)() = nullptr;
    void (*pauseSoundDevice)(AudioBackend&, bool) = nullptr;
};

} // namespace eng

// The module's one entry point: its table, valid while the module is loaded.
extern "C" const eng::BackendModule* curbside_backend_module();
