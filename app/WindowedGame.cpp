#include "app/WindowedGame.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include "app/FrameCapture.h"
#include "app/WindowMemory.h"
#include "app/driver/HeadlessDriver.h"
#include "app/autoplay/Autoplay.h"
#include "backend/Backend.h"
#include "backend/audio/SoundDevice.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/FramePacer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/ui/Input.h"
#include "game/GameUIController.h"
#include "game/UIController.h"
#include "rules/GameManager.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Frames of a paused game, which only redraws what stands.
constexpr float kPausedFrameTime = 1.0f / 20.0f;

void PrintHeadlessHint() {
    std::cerr << "curbside: there is no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY "
                 "is set).\n"
                 "Run the game headless instead, driven by commands on standard input (see README.md):\n"
                 "  build/curbside --headless --script -\n"
                 "or take a picture of it off-screen:\n"
                 "  build/curbside --screenshot shot.png --after 3\n";
}

// "screenshot-20270105-142233.png" in the player's folder; a second one in the same second gets "-2".
std::filesystem::path NewScreenshotPath() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path folder = eng::DataPaths::PlayerDataDir();
    std::filesystem::path path = folder / ("screenshot-" + std::string(stamp) + ".png");
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = folder / ("screenshot-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return path;
}

void SaveKeyScreenshot() {
    const std::string path = NewScreenshotPath().string();
    if (eng::Backend::SaveScreenshot(path)) eng::Log::Info("screenshot saved: " + path);
}

} // namespace

int RunWindowed(const WindowedOptions& options) {
    const bool screenshotRun = !options.screenshot.empty();
    const bool scriptRun = options.script != nullptr;
    // A picture wants the window exactly as asked; play (and a script played in the window)
    // remembers the player's.
    const bool rememberPlacement = !screenshotRun;
    if (screenshotRun) PreferOffscreenWithoutDisplay();
    // Without a display SDL would still open an off-screen window: a game nobody could see.
    const char* videoDriver = std::getenv("SDL_VIDEODRIVER");
    if (!HaveDisplay() && !(videoDriver && *videoDriver)) {
        PrintHeadlessHint();
        return kExitNoWindow;
    }

    // Play draws its random numbers afresh every run; a screenshot or script run keeps the
    // default seed, so that the same command gives the same picture.
    eng::WorldOptions worldOptions;
    if (!screenshotRun && !scriptRun) worldOptions.seed = std::random_device{}();
    eng::World world(worldOptions);
    eng::Log::SetEcho(true);
    eng::DataPaths::SetPlayerDataDir(options.setup.dataDir);
    if (!screenshotRun) eng::Log::WriteToFile(eng::DataPaths::PlayerDataDir() / "curbside.log");

    eng::BackendOptions backendOptions;
    eng::WindowPlacement placement{std::nullopt, std::nullopt, options.width, options.height, false};
    if (rememberPlacement) {
        placement = WindowMemory::Load(placement);
        if (options.sizeGiven) {
            placement.width = options.width;
            placement.height = options.height;
        }
    }
    backendOptions.x = placement.x;
    backendOptions.y = placement.y;
    backendOptions.width = placement.width;
    backendOptions.height = placement.height;
    backendOptions.fullscreen = placement.fullscreen;
    backendOptions.hidden = screenshotRun;
    if (!eng::Backend::Open(backendOptions)) {
        std::cerr << "curbside: the game window cannot be opened (the reason is logged above).\n"
                     "Without a window the game runs headless: build/curbside --headless --script -\n";
        eng::Log::WriteToFile({});
        return kExitNoWindow;
    }

    // Current before the scene is built: the music starts when the audio controller is made.
    const std::unique_ptr<eng::AudioBackend> audio = eng::OpenSoundDevice();
    eng::AudioBackend::SetCurrent(audio.get());

    const int built = BuildGame(options.setup, std::cerr);
    if (built != 0) {
        eng::Backend::Close();
        eng::Log::WriteToFile({});
        return built;
    }
    // Players do not see the level jumps; developers ask for them, and the bot skips a level it
    // cannot win through them.
    if (!options.developer && !options.autoplay && UIController::gameUI && UIController::gameUI->devPanel)
        UIController::gameUI->devPanel->SetActive(false);
    // Nor the reset of their record on W, which drives the selected car for them.
    if (!options.developer) GameManager::GetInstance()->developerKeys = false;
    Autoplay* bot = options.autoplay ? Autoplay::Create(*options.autoplay, std::cout, std::cerr) : nullptr;
    if (options.autoplay && !bot) {
        eng::Backend::Close();
        eng::Log::WriteToFile({});
        return kExitBadOption;
    }

    // Away from the window the game stands still and is silent; the records are written whenever
    // they change, so there is nothing to save. What counts on the clock (lives, the coin box)
    // catches up by itself.
    auto setFocus = [&world, &audio](bool focused) {
        world.SetPaused(!focused);
        if (audio) eng::PauseSoundDevice(*audio, !focused);
    };
    // A script is played the same whatever else the desktop does: its focus command stands in for
    // the window's.
    if (!scriptRun)
        eng::Backend::SetFocusCallbacks([&setFocus] { setFocus(false); }, [&setFocus] { setFocus(true); });
    // The desktop's own keys, after the game has seen the frame's input.
    auto desktopKeys = [] {
        if (eng::Input::GetKeyDown("F11")) eng::Backend::SetFullscreen(!eng::Backend::IsFullscreen());
        if (eng::Input::GetKeyDown("F12")) SaveKeyScreenshot();
    };

    int exitCode = 0;
    if (scriptRun) {
        HeadlessDriver driver(world, options.frameDt, std::cout, std::cerr);
        driver.SetFocusHandler(setFocus);
        driver.Dump().Add("window", [] {
            const eng::WindowPlacement place = eng::Backend::Placement();
            return DumpJson{{"shown", eng::Backend::IsShown()},
                            {"fullscreen", eng::Backend::IsFullscreen()},
                            {"size", DumpJson::array({eng::Screen::width, eng::Screen::height})},
                            {"windowed", DumpJson::array({place.width, place.height})}};
        });
        bool open = true;
        driver.SetFrame([&] {
            open = open && eng::Backend::PumpEvents();
            world.Frame(options.frameDt);
            desktopKeys();
            eng::Backend::Render(world.GetScene());
            eng::Backend::Present();
        });
        exitCode = driver.Run(*options.script);
    } else {
        eng::FramePacer pacer(SteadyClock::now());
        while (eng::Backend::PumpEvents()) {
            // A frame drawn sooner than the display shows it is never seen: frames come at most at
            // its rate (times the refreshes a frame asks for), also where the swap does not wait,
            // as on a virtual display; where it waits, the frame took that long already. A paused
            // game only needs its picture kept up.
            const float shown = static_cast<float>(std::max(eng::Screen::vSyncCount, 1)) /
                                static_cast<float>(eng::Backend::RefreshRate());
            const float rest = world.Paused() ? kPausedFrameTime : shown;
            const auto interval = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<float>(rest));
            if (!screenshotRun) std::this_thread::sleep_for(pacer.WaitBefore(SteadyClock::now(), interval));
            const float elapsed = pacer.Start(SteadyClock::now());

            world.Frame(screenshotRun ? options.frameDt : std::clamp(elapsed, 0.0f, kMaxFrameTime));
            desktopKeys();
            eng::Backend::Render(world.GetScene());
            if (screenshotRun && eng::Time::time + options.frameDt / 2 >= options.after) {
                const bool saved = eng::Backend::SaveScreenshot(options.screenshot);
                if (saved) std::cout << "curbside: wrote " << options.screenshot << '\n';
                exitCode = saved ? 0 : 1;
                break;
            }
            eng::Backend::Present();
            if (bot && bot->Finished()) {
                exitCode = bot->ExitCode();
                break;
            }
        }
    }
    if (rememberPlacement) WindowMemory::Save(eng::Backend::Placement());
    eng::Backend::Close();
    eng::Log::WriteToFile({});
    return exitCode;
}
