// The `curbside` executable. Without --headless it will open the game window; with it, it runs the
// game scene from a script (see HeadlessDriver.h).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/HeadlessDriver.h"
#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "foundation/save/PrefsSettings.h"
#include "game/GameController.h"
#include "level/LevelDatabase.h"

namespace {

constexpr int kExitCannotStart = 3;

struct Options {
    bool headless = false;
    std::string script;
    std::string dataDir;
    std::string assetsDir;
    float frameDt = 1.0f / 60.0f;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::optional<int> startLevel;
};

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path();
}

// Where the player's files live when no --data-dir is given: the per-user data folder.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "curbside";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "curbside";
    return std::filesystem::temp_directory_path() / "curbside";
}

bool ParseScreen(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0)
        return false;
    width = w;
    height = h;
    return true;
}

int RunHeadless(const Options& options) {
    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::cerr << "curbside: cannot read the script " << options.script << '\n';
            return HeadlessDriver::kExitScriptError;
        }
    }
    std::istream& script = options.script == "-" ? std::cin : file;

    eng::World world;
    eng::Screen::width = options.screenWidth;
    eng::Screen::height = options.screenHeight;
    eng::DataPaths::SetAssetsDir(options.assetsDir);
    eng::DataPaths::SetPlayerDataDir(options.dataDir);

    std::vector<std::string> errors = GameScene::Build();
    if (!errors.empty()) {
        std::cerr << "curbside: the game cannot start, its assets in " << options.assetsDir << " are broken:\n";
        for (const std::string& e : errors) std::cerr << "  " << e << '\n';
        return kExitCannotStart;
    }
    if (options.startLevel) {
        int count = GameController::GetLevelDatabase()->LevelsCount();
        if (*options.startLevel >= count) {
            std::cerr << "curbside: --start-level " << *options.startLevel << " is not a level (0 to " << count - 1
                      << ")\n";
            return HeadlessDriver::kExitScriptError;
        }
        // Stored before the first frame, when the game controller reads the saved level.
        PrefsSettings::SetInt(PrefsSettings::Key::CurrentLevelID, *options.startLevel);
        PrefsSettings::SetInt(PrefsSettings::Key::ActualLevelID, *options.startLevel);
    }

    HeadlessDriver driver(world, options.frameDt, std::cout, std::cerr);
    return driver.Run(script);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string screen = "1080x1920";
    int startLevel = 0;

    CLI::App app{"Curbside: a parking-lot puzzle game."};
    auto* headless = app.add_flag("--headless", options.headless, "Run without a window, driven by --script");
    app.add_option("--script", options.script, "Headless command script; - reads standard input")->needs(headless);
    app.add_option("--data-dir", options.dataDir, "Folder of the player's saves and settings");
    app.add_option("--assets", options.assetsDir, "Folder of the game data (default: assets next to the program)");
    app.add_option("--frame-dt", options.frameDt, "Seconds of game time per frame (default 1/60)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                char* end = nullptr;
                double seconds = std::strtod(text.c_str(), &end);
                return *end == 0 && seconds > 0 ? "" : "must be a number of seconds above 0, not " + text;
            },
            "SECONDS"));
    app.add_option("--screen", screen, "Screen size in pixels, WxH (default 1080x1920)");
    auto* start = app.add_option("--start-level", startLevel, "Level index to start on (sets the stored level)")
                      ->check(CLI::NonNegativeNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a ParseError too, and exits with 0.
        return app.exit(e) == 0 ? 0 : HeadlessDriver::kExitScriptError;
    }

    if (!ParseScreen(screen, options.screenWidth, options.screenHeight)) {
        std::cerr << "curbside: --screen takes WxH in pixels, for example 1080x1920, not \"" << screen << "\"\n";
        return HeadlessDriver::kExitScriptError;
    }
    if (*start) options.startLevel = startLevel;
    if (options.assetsDir.empty()) options.assetsDir = (ExecutableDir(argv[0]) / "assets").string();
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir().string();

    if (!options.headless) {
        std::cout << "The windowed game is not built yet: it needs the window and the renderer.\n"
                     "Run the game headless instead, for example:\n"
                     "  curbside --headless --script play.txt --data-dir /tmp/curbside-save\n"
                     "  echo dump | curbside --headless --script -\n";
        return 0;
    }
    if (options.script.empty()) {
        std::cerr << "curbside: --headless needs --script FILE (or - for standard input)\n";
        return HeadlessDriver::kExitScriptError;
    }
    return RunHeadless(options);
}
