#include "app/WindowedGame.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "app/FrameCapture.h"
#include "app/autoplay/Autoplay.h"
#include "backend/Backend.h"
#include "backend/audio/OpenALAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/ui/Input.h"
#include "game/GameUIController.h"
#include "game/UIController.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// A driver that does not wait for the refresh still leaves the processor some rest.
constexpr float kMinFrameTime = 1.0f / 240.0f;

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
    if (screenshotRun) PreferOffscreenWithoutDisplay();
    // Without a display SDL would still open an off-screen window: a game nobody could see.
    const char* videoDriver = std::getenv("SDL_VIDEODRIVER");
    if (!HaveDisplay() && !(videoDriver && *videoDriver)) {
        PrintHeadlessHint();
        return kExitNoWindow;
    }

    // Play draws its random numbers afresh every run; a screenshot run keeps the default seed, so
    // that the same command gives the same picture.
    eng::WorldOptions worldOptions;
    if (!screenshotRun) worldOptions.seed = std::random_device{}();
    eng::World world(worldOptions);
    eng::Log::SetEcho(true);

    eng::BackendOptions backendOptions;
    backendOptions.width = options.width;
    backendOptions.height = options.height;
    backendOptions.hidden = screenshotRun;
    if (!eng::Backend::Open(backendOptions)) {
        std::cerr << "curbside: the game window cannot be opened (the reason is logged above).\n"
                     "Without a window the game runs headless: build/curbside --headless --script -\n";
        return kExitNoWindow;
    }

    // Current before the scene is built: the music starts when the audio controller is made.
    OpenALAudioBackend audio;
    eng::AudioBackend::SetCurrent(&audio);

    const int built = BuildGame(options.setup, std::cerr);
    if (built != 0) {
        eng::Backend::Close();
        return built;
    }
    // Players do not see the level jumps; developers ask for them, and the bot skips a level it
    // cannot win through them.
    if (!options.developer && !options.autoplay && UIController::gameUI && UIController::gameUI->devPanel)
        UIController::gameUI->devPanel->SetActive(false);
    Autoplay* bot = options.autoplay ? Autoplay::Create(*options.autoplay, std::cout, std::cerr) : nullptr;
    if (options.autoplay && !bot) {
        eng::Backend::Close();
        return kExitBadOption;
    }

    // The records are written whenever they change, so leaving the focus has nothing to save.
    eng::Backend::SetFocusCallbacks([&audio] { audio.PauseAll(); }, [&audio] { audio.ResumeAll(); });

    int exitCode = 0;
    SteadyClock::time_point last = SteadyClock::now();
    while (eng::Backend::PumpEvents()) {
        const SteadyClock::time_point now = SteadyClock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        if (!screenshotRun && elapsed < kMinFrameTime)
            std::this_thread::sleep_for(std::chrono::duration<float>(kMinFrameTime - elapsed));

        world.Frame(screenshotRun ? options.frameDt : std::clamp(elapsed, 0.0f, kMaxFrameTime));
        eng::Backend::Render(world.GetScene());
        if (eng::Input::GetKeyDown("F12")) SaveKeyScreenshot();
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
    eng::Backend::Close();
    return exitCode;
}
