#pragma once
// The SDL window with its GL context (3.3 core, or GLES 3.0 where that is all there is), and the
// event pump that turns SDL's events into the engine's input: mouse and touch as the one pointer
// in drawable pixels from the bottom-left, keys by name, resizes into eng::Screen.
#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <string_view>

#include "backend/WindowPlacement.h"

namespace eng {

struct WindowOptions {
    std::string title = "Curbside";
    WindowPlacement placement;
    bool hidden = false; // never shown; else shown with its first drawn frame
};

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { Close(); }

    // False (with the reason logged) when no window or no GL context can be made.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return context_ != nullptr; }

    // Delivers the pending events; false once the window is asked to close.
    bool PumpEvents();
    // Shows the frame drawn; the first one also brings the window onto the screen.
    void Swap();
    void Resize(int width, int height);
    // Asks for `count` refreshes per frame (0 = no waiting); repeated calls with the same count do nothing.
    void ApplyVSync(int count);
    void DrawableSize(int& width, int& height) const;
    // Refreshes per second of the display the window is on; 60 when the display does not say.
    int RefreshRate() const;
    // The name a key gets in eng::Input ("W", "F12", "Escape"), from any spelling of it in any
    // case; empty when no key has that name. Needs no open window.
    static std::string KeyName(std::string_view name);

    // Fills the desktop (without changing the display mode) or goes back to the windowed
    // placement it had before.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    bool IsShown() const;
    // The windowed placement: while fullscreen, the one it returns to.
    WindowPlacement Placement() const;

    std::function<void()> onFocusLost;
    std::function<void()> onFocusGained;

private:
    void UpdateScreen() const;
    void PushPointer(int kind, float x, float y) const;
    bool MouseToPixels(int x, int y, float& px, float& py) const;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    int vsync_ = -1;
    bool showOnSwap_ = false; // made hidden, to be shown with its first frame
    WindowPlacement windowed_; // kept up to date while not fullscreen
};

} // namespace eng
