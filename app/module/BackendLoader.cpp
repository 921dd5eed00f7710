// The desktop program's window backend: libcurbside-window.so (backend/BackendModule.h), opened
// the first time a run asks for the window, a screenshot, a sound device or a key's name. A
// headless run asks for none and loads none of the window's libraries. The module is looked for
// beside the program (a build folder), then in the program's installed library folder; both are
// fixed places next to the program, never a path from the command line or a file. When it cannot
// be opened the window cannot either: the reason is logged and the program says so.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "backend/BackendModule.h"
#include "backend/audio/SoundDevice.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// The table once loaded, else null.
const BackendModule*& Loaded() {
    static const BackendModule* module = nullptr;
    return module;
}

const BackendModule* OpenModule() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        Log::Error("the window backend cannot be found: the program's own path is unknown (" + ec.message() + ")");
        return nullptr;
    }
    const std::filesystem::path beside = program.parent_path() / kBackendModuleFile;
    const std::filesystem::path installed =
        (program.parent_path() / CURBSIDE_INSTALLED_MODULE_DIR / kBackendModuleFile).lexically_normal();
    const std::filesystem::path& path = std::filesystem::exists(beside, ec) ? beside : installed;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        Log::Error("the window backend " + path.string() + " cannot be loaded: " + (reason ? reason : "unknown reason"));
        return nullptr;
    }
    using Entry = const BackendModule* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "curbside_backend_module"));
    const BackendModule* module = entry ? entry() : nullptr;
    if (!module || module->size != sizeof(BackendModule)) {
        Log::Error("the window backend " + path.string() + " is not the one of this program");
        return nullptr; // kept loaded: its code may have registered state with the engine
    }
    return module;
}

// Loads the module on the first call; the same table (or null) after it.
const BackendModule* Module() {
    static const bool tried = [] {
        Loaded() = OpenModule();
        return true;
    }();
    (void)tried;
    return Loaded();
}

} // namespace

bool Backend::Open(const BackendOptions& options) {
    const BackendModule* module = Module();
    return module && module->open(options);
}

bool Backend::IsOpen() { return Loaded() && Loaded()->isOpen(); }

void Backend::Close() {
    if (Loaded()) Loaded()->close();
}

bool Backend::PumpEvents() { return Loaded() && Loaded()->pumpEvents(); }

void Backend::ResizeWindow(int width, int height) {
    if (Loaded()) Loaded()->resizeWindow(width, height);
}

void Backend::Render(Scene& scene) {
    if (Loaded()) Loaded()->render(scene);
}

void Backend::Present() {
    if (Loaded()) Loaded()->present();
}

int Backend::RefreshRate() { return Loaded() ? Loaded()->refreshRate() : 60; }

bool Backend::SaveScreenshot(const std::string& path) { return Loaded() && Loaded()->saveScreenshot(path); }

FrameImage Backend::ReadFrame() { return Loaded() ? Loaded()->readFrame() : FrameImage{}; }

void Backend::Finish() {
    if (Loaded()) Loaded()->finish();
}

void Backend::SetFullscreen(bool fullscreen) {
    if (Loaded()) Loaded()->setFullscreen(fullscreen);
}

bool Backend::IsFullscreen() { return Loaded() && Loaded()->isFullscreen(); }

WindowPlacement Backend::Placement() { return Loaded() ? Loaded()->placement() : WindowPlacement{}; }

bool Backend::IsShown() { return Loaded() && Loaded()->isShown(); }

void Backend::SetFocusCallbacks(std::function<void()> lost, std::function<void()> gained) {
    if (Loaded()) Loaded()->setFocusCallbacks(std::move(lost), std::move(gained));
}

const RenderStats& Backend::Stats() {
    static const RenderStats none;
    return Loaded() ? Loaded()->stats() : none;
}

std::string Backend::KeyName(std::string_view name) {
    const BackendModule* module = Module();
    return module ? module->keyName(name) : std::string();
}

SceneLighting& Backend::Lighting() {
    static SceneLighting unused;
    return Loaded() ? Loaded()->lighting() : unused;
}

std::unique_ptr<AudioBackend> OpenSoundDevice() {
    const BackendModule* module = Module();
    return module ? module->openSoundDevice() : nullptr;
}

void PauseSoundDevice(AudioBackend& device, bool paused) {
    if (Loaded()) Loaded()->pauseSoundDevice(device, paused);
}

} // namespace eng
