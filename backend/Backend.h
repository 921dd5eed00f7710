#pragma once
// The real window, input and renderer of the game, behind one small interface for the app.
// Nothing here exposes SDL or GL. The desktop program reaches these through the window module's
// table (BackendModule.h): a function added here gets its place there and in its loader.
//
//     eng::BackendOptions options;                   // 540 x 960 portrait, resizable
//     if (!eng::Backend::Open(options)) ...          // no window or GL: the reason is in the log
//     eng::Backend::SetFocusCallbacks(pauseAndSave, resume);
//     while (eng::Backend::PumpEvents()) {           // input into eng::Input, size into eng::Screen
//         world.Frame(dt);
//         eng::Backend::Render(world.GetScene());    // every camera, pipeline passes, canvases
//         eng::Backend::Present();                   // to the window, waiting for vsync if asked
//     }
//     eng::Backend::SaveScreenshot("shot.png");      // the last rendered frame
//     eng::Backend::Close();
//
// Rendering of a scene: each live camera by depth draws the mesh renderers it sees (lit by the
// first directional light with its shadows, up to four point lights and an ambient term), the
// outlines of Outline components, particles and world-space canvases into its own target, runs
// the renderer features of the scene's eng::RenderPipeline (a blit through a material named
// "Outlint" draws edges from the scene's depth and normals), and lands in the frame at its pixel
// rectangle; overlay canvases go on top. Shaders by name: "Lit", "ParkingPattern", "Outlint".
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "backend/RenderStats.h"
#include "backend/SceneLighting.h"
#include "backend/Screenshot.h"
#include "backend/WindowPlacement.h"

namespace eng {

class Scene;

struct BackendOptions {
    std::string title = "Curbside";
    int width = 540; // window size in points
    int height = 960;
    std::optional<int> x, y; // window position on the desktop; none: centred
    bool fullscreen = false;
    bool hidden = false; // tests and screenshots need no window on the screen
    // Tried in order; the first that loads is the face of every label.
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string fallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

class Backend {
public:
    // Opens the window and GL context and builds the shaders. False, with the reason in the log,
    // when there is no display or GL 3.3 / GLES 3.0; the backend is then closed.
    static bool Open(const BackendOptions& options = {});
    static bool IsOpen();
    static void Close();

    // Delivers pending window, pointer and key events; false once the user closes the window.
    static bool PumpEvents();
    // Resizes the window as a user dragging its edge would; the new size reaches eng::Screen
    // with the next PumpEvents.
    static void ResizeWindow(int width, int height);
    // Draws the scene into the frame image (the size of the window's drawable, also set into
    // eng::Screen so that cameras and canvases agree).
    static void Render(Scene& scene);
    // Shows the frame in the window.
    static void Present();
    // Refreshes per second of the window's display (60 when it does not say or nothing is open).
    static int RefreshRate();
    // Writes the last rendered frame as a PNG.
    static bool SaveScreenshot(const std::string& path);
    // The last rendered frame; empty when closed.
    static FrameImage ReadFrame();
    // Waits until the GPU has finished everything asked of it.
    static void Finish();

    // F11: the window fills the desktop, or goes back to where it was.
    static void SetFullscreen(bool fullscreen);
    static bool IsFullscreen();
    // Where the window stands when it is not fullscreen, and whether it is now.
    static WindowPlacement Placement();
    // Whether the window is on the screen: from the first Present on, unless opened hidden.
    static bool IsShown();

    // Called when the window loses or regains the focus (or the app goes to the background).
    static void SetFocusCallbacks(std::function<void()> lost, std::function<void()> gained);
    // Counts of the last Render.
    static const RenderStats& Stats();
    // The name a key gets in eng::Input ("W", "F12", "Escape"), from any spelling of it in any
    // case; empty when no key has that name. Works without an open window.
    static std::string KeyName(std::string_view name);
    // Ambient light and shadow settings, read every frame.
    static SceneLighting& Lighting();
};

} // namespace eng
