/*
 * Keeps one window and its GL renderer for the whole process and forwards static calls to them.
 * Open creates the pair and Close destroys it; between those two, a frame runs PumpEvents, then
 * Render, then Present. Render draws at the drawable's current size and publishes that size in
 * eng::Screen, while Present copies the result to the window and swaps. Calls made with nothing
 * open do nothing or return a neutral value.
 */
#include "backend/Backend.h"

#include <filesystem>
#include <memory>

#include "backend/GlRenderer.h"
#include "backend/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace eng {
namespace {

// Members are destroyed in reverse order, so the renderer goes before the window even when the
// process exits without Close.
struct Device {
    Window window;
    std::unique_ptr<GlRenderer> renderer;
};

// Returned by reference so that Open and Close can replace the pointer itself; null means closed.
std::unique_ptr<Device>& TheDevice() {
    static std::unique_ptr<Device> device;
    return device;
}

} // namespace

bool Backend::Open(const BackendOptions& options) {
    auto& device = TheDevice();
    // A second Open succeeds without looking at its options; Close must come first for new ones to
    // count.
    if (device) return true;
    device = std::make_unique<Device>();
    WindowOptions window{options.title, {options.x, options.y, options.width, options.height, options.fullscreen},
                         options.hidden};
    if (!device->window.Open(window)) {
        device.reset();
        return false;
    }
    std::error_code ec;
    // With ec, a path that cannot be checked counts as absent instead of throwing.
    std::string font = std::filesystem::exists(options.fontPath, ec) ? options.fontPath : options.fallbackFontPath;
    device->renderer = std::make_unique<GlRenderer>();
    if (!device->renderer->Init(font)) {
        Log::Error("the renderer cannot start");
        // The window is already open here, so the full Close is needed, not just a reset as above.
        Close();
        return false;
    }
    return true;
}

bool Backend::IsOpen() { return TheDevice() != nullptr; }

void Backend::Close() {
    auto& device = TheDevice();
    if (!device) return;
    device->renderer.reset(); // GL objects go while the context still exists
    device->window.Close();
    device.reset();
}

bool Backend::PumpEvents() {
    auto& device = TheDevice();
    return device && device->window.PumpEvents();
}

void Backend::ResizeWindow(int width, int height) {
    if (auto& device = TheDevice()) device->window.Resize(width, height);
}

void Backend::Render(Scene& scene) {
    auto& device = TheDevice();
    if (!device) return;
    int width, height;
    device->window.DrawableSize(width, height);
    // Returning before the assignments keeps the last usable size in eng::Screen.
    if (width <= 0 || height <= 0) return; // minimised
    Screen::width = width;
    Screen::height = height;
    device->renderer->RenderFrame(scene, width, height);
}

void Backend::Present() {
    auto& device = TheDevice();
    if (!device) return;
    int width, height;
    device->window.DrawableSize(width, height);
    // Applied on every frame, so a changed vSyncCount takes effect at the next swap.
    device->window.ApplyVSync(Screen::vSyncCount);
    device->renderer->PresentFrame(width, height);
    device->window.Swap();
}

int Backend::RefreshRate() {
    auto& device = TheDevice();
    return device ? device->window.RefreshRate() : 60;
}

FrameImage Backend::ReadFrame() {
    FrameImage image;
    if (auto& device = TheDevice()) device->renderer->ReadFrame(image.width, image.height, image.rgba);
    return image;
}

bool Backend::SaveScreenshot(const std::string& path) {
    FrameImage image = ReadFrame();
    return WritePng(path, image);
}

void Backend::Finish() {
    if (TheDevice()) glFinish();
}

void Backend::SetFullscreen(bool fullscreen) {
    if (auto& device = TheDevice()) device->window.SetFullscreen(fullscreen);
}

bool Backend::IsFullscreen() {
    auto& device = TheDevice();
    return device && device->window.IsFullscreen();
}

WindowPlacement Backend::Placement() {
    auto& device = TheDevice();
    return device ? device->window.Placement() : WindowPlacement{};
}

bool Backend::IsShown() {
    auto& device = TheDevice();
    return device && device->window.IsShown();
}

void Backend::SetFocusCallbacks(std::function<void()> lost, std::function<void()> gained) {
    // The callbacks live in the window: set them after Open, and again after a Close and reopen.
    auto& device = TheDevice();
    if (!device) return;
    device->window.onFocusLost = std::move(lost);
    device->window.onFocusGained = std::move(gained);
}

const RenderStats& Backend::Stats() {
    static const RenderStats none;
    auto& device = TheDevice();
    return device ? device->renderer->Stats() : none;
}

std::string Backend::KeyName(std::string_view name) { return Window::KeyName(name); }

SceneLighting& Backend::Lighting() {
    // Takes writes made while closed; they do not carry over to the renderer that a later Open
    // creates.
    static SceneLighting unused;
    auto& device = TheDevice();
    return device ? device->renderer->Lighting() : unused;
}

} // namespace eng
