#include "backend/Window.h"

#include "backend/GlApi.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "backend/GlProgram.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Input.h"

namespace eng {
namespace {

enum PointerKind { kDown, kMove, kUp };

#ifdef __EMSCRIPTEN__
// The page's canvas (index.html), which SDL sizes to its CSS box times the device pixel ratio.
constexpr const char* kCanvas = "#canvas";

// Keeps one canvas pixel per device pixel of the canvas's CSS box. SDL does so on the page's
// resize events, but a new pixel ratio alone (a zoom, the window moved to another screen) does not
// raise one in every browser: it is taken up on the next frame. Rounded down, as SDL does.
void FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(cssWidth * ratio), height = static_cast<int>(cssHeight * ratio);
    int now = 0, nowHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &now, &nowHeight);
    if (width > 0 && height > 0 && (width != now || height != nowHeight))
        emscripten_set_canvas_element_size(kCanvas, width, height);
}
#endif

SDL_GLContext MakeContext(SDL_Window* window, bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, es ? 0 : SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    return SDL_GL_CreateContext(window);
}

} // namespace

bool Window::Open(const WindowOptions& options) {
    if (IsOpen()) return true;
    // Touches arrive as touches; the mouse events SDL would make of them would double the pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#ifdef __EMSCRIPTEN__
    // Keys reach the game while its canvas has the focus; elsewhere the page keeps its own.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, kCanvas);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("no video: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // every depth buffer is an off-screen one
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
#else
    // A window mapped now would stand unpainted on the desktop while the game builds its scene
    // (a black or garbled rectangle, for a second on a slow machine): it comes up with the first
    // frame drawn into it instead.
    flags |= SDL_WINDOW_HIDDEN;
    showOnSwap_ = !options.hidden;
#endif
    const WindowPlacement& place = options.placement;
    window_ = SDL_CreateWindow(options.title.c_str(), place.x.value_or(SDL_WINDOWPOS_CENTERED),
                               place.y.value_or(SDL_WINDOWPOS_CENTERED), place.width, place.height, flags);
    if (!window_) {
        Log::Error(std::string("no window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2, which is GLES 3.0.
    context_ = MakeContext(window_, true);
    if (!context_) {
        Log::Error(std::string("no WebGL 2 context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    GlProgram::SetEs(true);
#else
    context_ = MakeContext(window_, false);
    if (!context_) context_ = MakeContext(window_, true);
    if (!context_) {
        Log::Error(std::string("no GL 3.3 or GLES 3.0 context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    GlProgram::SetEs(!epoxy_is_desktop_gl());
    if (epoxy_gl_version() < 30) {
        Log::Error("the GL context is older than 3.0");
        Close();
        return false;
    }
#endif
    vsync_ = -1;
    ApplyVSync(Screen::vSyncCount);
    windowed_ = place;
    windowed_.fullscreen = false;
    if (place.fullscreen) SetFullscreen(true);
    UpdateScreen();
    return true;
}

void Window::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == IsFullscreen()) return;
    if (fullscreen) windowed_ = Placement();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("the window cannot ") + (fullscreen ? "fill the screen: " : "leave the full screen: ") +
                     SDL_GetError());
        return;
    }
    // Not every window manager (nor a bare X server) puts the window back as it was.
    if (!fullscreen) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        if (windowed_.x && windowed_.y) SDL_SetWindowPosition(window_, *windowed_.x, *windowed_.y);
    }
    UpdateScreen();
}

bool Window::IsFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool Window::IsShown() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0; }

WindowPlacement Window::Placement() const {
    if (!window_ || IsFullscreen()) {
        WindowPlacement kept = windowed_;
        kept.fullscreen = IsFullscreen();
        return kept;
    }
    WindowPlacement place;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    place.x = x;
    place.y = y;
    SDL_GetWindowSize(window_, &place.width, &place.height);
    return place;
}

void Window::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    context_ = nullptr;
    window_ = nullptr;
    mouseDown_ = fingerDown_ = false;
}

void Window::DrawableSize(int& width, int& height) const {
    width = height = 0;
#ifdef __EMSCRIPTEN__
    // The canvas's own pixels: SDL's figure is the CSS size rounded down, times the ratio.
    if (window_) emscripten_get_canvas_element_size(kCanvas, &width, &height);
#else
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
#endif
}

void Window::UpdateScreen() const {
    int width, height;
    DrawableSize(width, height);
    if (width > 0 && height > 0) {
        Screen::width = width;
        Screen::height = height;
    }
}

void Window::ApplyVSync(int count) {
#ifdef __EMSCRIPTEN__
    (void)count; // the browser's animation frame paces every frame
#else
    if (!context_ || count == vsync_) return;
    vsync_ = count;
    // Not every driver can wait for more than one refresh; one is the next best thing.
    if (SDL_GL_SetSwapInterval(count) != 0 && count > 1) SDL_GL_SetSwapInterval(1);
#endif
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

void Window::Resize(int width, int height) {
    if (window_ && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

void Window::Swap() {
    if (!window_) return;
    // Mapped right before the swap: the first thing on the screen is the frame.
    if (showOnSwap_) {
        SDL_ShowWindow(window_);
        showOnSwap_ = false;
    }
    SDL_GL_SwapWindow(window_);
}

bool Window::MouseToPixels(int x, int y, float& px, float& py) const {
    int windowWidth, windowHeight, width, height;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    DrawableSize(width, height);
    if (windowWidth <= 0 || windowHeight <= 0) return false;
    // The centre of the pixel under the mouse, counted from the bottom-left.
    px = (static_cast<float>(x) + 0.5f) * static_cast<float>(width) / static_cast<float>(windowWidth);
    py = (static_cast<float>(windowHeight - y) - 0.5f) * static_cast<float>(height) / static_cast<float>(windowHeight);
    return true;
}

void Window::PushPointer(int kind, float x, float y) const {
    Vec2 p(x, y);
    if (kind == kDown) Input::PushPointerDown(p);
    if (kind == kMove) Input::PushPointerMove(p);
    if (kind == kUp) Input::PushPointerUp(p);
}

bool Window::PumpEvents() {
    if (!window_) return false;
#ifdef __EMSCRIPTEN__
    FitCanvas();
#endif
    UpdateScreen();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        float x = 0, y = 0;
        int width, height;
        DrawableSize(width, height);
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateScreen();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && onFocusLost) onFocusLost();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && onFocusGained) onFocusGained();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (onFocusLost) onFocusLost();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (onFocusGained) onFocusGained();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            if (MouseToPixels(e.button.x, e.button.y, x, y)) {
                mouseDown_ = true;
                PushPointer(kDown, x, y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            if (MouseToPixels(e.motion.x, e.motion.y, x, y)) PushPointer(kMove, x, y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            if (MouseToPixels(e.button.x, e.button.y, x, y)) PushPointer(kUp, x, y);
            break;
        // The wheel turns whatever lies under the mouse, pressed or not.
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            if (MouseToPixels(mx, my, x, y))
                Input::PushScroll({x, y}, {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
            break;
        }
        // Touch coordinates are fractions of the window from its top-left; the first finger down
        // is the pointer until it lifts.
        case SDL_FINGERDOWN:
            if (fingerDown_ || mouseDown_) break;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            PushPointer(kDown, e.tfinger.x * static_cast<float>(width), (1 - e.tfinger.y) * static_cast<float>(height));
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            PushPointer(kMove, e.tfinger.x * static_cast<float>(width), (1 - e.tfinger.y) * static_cast<float>(height));
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            PushPointer(kUp, e.tfinger.x * static_cast<float>(width), (1 - e.tfinger.y) * static_cast<float>(height));
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) Input::PushKeyDown(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            Input::PushKeyUp(SDL_GetKeyName(e.key.keysym.sym));
            break;
        default:
            break;
        }
    }
    return open;
}

std::string Window::KeyName(std::string_view name) {
    // The scan-code table is plain data: no SDL subsystem needs to be up. Its names are the key
    // names that PumpEvents pushes for every key the game or the driver uses.
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
    return code == SDL_SCANCODE_UNKNOWN ? std::string() : std::string(SDL_GetScancodeName(code));
}

} // namespace eng
