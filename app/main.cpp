// The `curbside` executable. Without --headless it opens the game window (see WindowedGame.h);
// with it, it runs the game scene from a script (see HeadlessDriver.h).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/WindowedGame.h"
#include "app/autoplay/Autoplay.h"
#include "app/driver/HeadlessDriver.h"
#include "app/soak/Soak.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace {

// Holds the parsed command line for the headless runs; main copies the shared fields into
// WindowedOptions for a window run. The optional autoplay and soak stay empty unless their mode
// was asked for, and the functions that run those modes dereference them without a test.
struct Options {
    bool headless = false;
    std::string script;
    GameSetup setup;
    float frameDt = 1.0f / 60.0f;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string screenshot;
    float after = 0;
    std::optional<AutoplayOptions> autoplay;
    std::optional<SoakOptions> soak;
};

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    // On Linux this link names the running program whatever argv[0] says. If it cannot be read,
    // argv[0] is resolved against the current directory instead.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path();
}

// The game data beside the program (a build folder), else where an installed program keeps it:
// PREFIX/share/curbside for PREFIX/bin/curbside.
std::filesystem::path DefaultAssetsDir(const std::filesystem::path& executableDir) {
    // The overloads that take an error code do not throw, so a folder that cannot be examined
    // simply counts as absent.
    std::error_code ec;
    const std::filesystem::path beside = executableDir / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside;
    // For /usr/bin/curbside the executable's folder is /usr/bin and its parent /usr, which gives
    // /usr/share/curbside.
    const std::filesystem::path installed = executableDir.parent_path() / "share" / "curbside";
    if (std::filesystem::is_directory(installed, ec)) return installed;
    // With neither folder present the path beside the program is returned all the same, so the
    // caller gets a path that does not exist rather than an empty one.
    return beside;
}

// Where the player's files live when no --data-dir is given: the per-user data folder.
std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty is treated as unset, since it would otherwise give a path
    // relative to the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "curbside";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "curbside";
    return std::filesystem::temp_directory_path() / "curbside";
}

// Writes width and height only on success, so the caller's defaults survive a bad text.
bool ParseScreen(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // The fourth conversion is there to catch trailing characters: "1080x1920" converts three
    // items and passes, "1080x1920p" converts four and "1080" only one, and both are refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0)
        return false;
    width = w;
    height = h;
    return true;
}

// Builds a check for CLI11, in which an empty result means that the value is accepted and any
// other text is the error message.
CLI::Validator Seconds(bool zeroAllowed) {
    return CLI::Validator(
        [zeroAllowed](std::string& text) -> std::string {
            char* end = nullptr;
            double seconds = std::strtod(text.c_str(), &end);
            // The whole text must be used up, so "0.5s" is refused. A NaN fails both comparisons
            // and is refused too.
            bool ok = *end == 0 && (seconds > 0 || (zeroAllowed && seconds == 0));
            return ok ? "" : std::string("must be a number of seconds ") + (zeroAllowed ? "from 0" : "above 0") +
                                 ", not " + text;
        },
        "SECONDS");
}

// Opens the script before building anything, so an unreadable file ends the run early with the
// script error code.
int RunHeadless(const Options& options) {
    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::cerr << "curbside: cannot read the script " << options.script << '\n';
            return HeadlessDriver::kExitScriptError;
        }
    }
    // This is only a reference, so the file above must stay in scope until the driver has finished
    // with it.
    std::istream& script = options.script == "-" ? std::cin : file;

    eng::World world;
    // The size is set before BuildGame so that whatever reads it while the scene is built already
    // sees the requested one.
    eng::Screen::width = options.screenWidth;
    eng::Screen::height = options.screenHeight;
    // A nonzero result is passed on as the exit code of the program; only zero lets the run
    // continue.
    if (int failed = BuildGame(options.setup, std::cerr)) return failed;

    HeadlessDriver driver(world, options.frameDt, std::cout, std::cerr);
    return driver.Run(script);
}

// Needs options.autoplay to be set. It steps the world by the same frameDt each time, without
// waiting for real time, until the bot reports that it has finished; there is no frame limit in
// this loop.
int RunAutoplay(const Options& options) {
    eng::World world;
    eng::Screen::width = options.screenWidth;
    eng::Screen::height = options.screenHeight;
    if (int failed = BuildGame(options.setup, std::cerr)) return failed;
    Autoplay* bot = Autoplay::Create(*options.autoplay, std::cout, std::cerr);
    // No bot means that the requested range or list was not usable, so the run ends like one with
    // a bad option.
    if (!bot) return kExitBadOption;
    while (!bot->Finished()) world.Frame(options.frameDt);
    return bot->ExitCode();
}

// Needs options.soak to be set. The screen is fixed at 1080x1920 here, so --screen has no effect
// on a soak.
int RunSoakHeadless(const Options& options) {
    // The clock is fixed before the world and the game are created, so code that reads it while
    // they are built already gets the fixed start.
    eng::Clock::SetFixed(kSoakClockStart);
    eng::World world;
    eng::Screen::width = 1080;
    eng::Screen::height = 1920;
    if (int failed = BuildGame(options.setup, std::cerr)) return failed;
    return RunSoak(*options.soak, world, std::cout, std::cerr);
}

} // namespace

// Parses the options, checks the values that CLI11 cannot check by itself, fills in the default
// folders and then hands over to exactly one kind of run. Bad values return before a world or
// window is created.
int main(int argc, char** argv) {
    Options options;
    std::string screen;
    std::string startLevel;
    bool autoplay = false;
    std::string levels = "0-99";
    std::vector<std::string> challenges;

    // The option parser stores references to these locals, so they are declared before it and must
    // outlive the parse.
    SoakOptions soak;
    WindowedOptions windowed;
    CLI::App app{"Curbside: a parking-lot puzzle game."};
    app.footer("Without options the game opens its window. README.md describes every option, the headless\n"
               "driver's commands and the saved files.");
    app.set_version_flag("--version", "curbside " CURBSIDE_VERSION, "Print the version and exit");
    // The option pointers are kept to state which options need or exclude each other, and some are
    // asked later whether the option was given.
    auto* headless =
        app.add_flag("--headless", options.headless, "Run without a window, driven by --script or --autoplay");
    auto* script = app.add_option("--script", options.script,
                                  "Driver command script (- reads standard input); in the window unless --headless");
    auto* autoplayFlag =
        app.add_flag("--autoplay", autoplay, "A bot plays the levels of --levels, in the window or headless")
            ->excludes(script);
    // A soak needs --headless and refuses the other two ways of driving the game. Since --levels
    // and --challenges need --autoplay, they are ruled out with it.
    auto* soakOption = app.add_option("--soak", soak.seconds, "Headless: a monkey soak of that many seconds (scripts/soak)")
                           ->needs(headless)
                           ->excludes(script)
                           ->excludes(autoplayFlag)
                           ->check(CLI::PositiveNumber);
    app.add_option("--seed", soak.seed, "The soak's random seed (default 1)")->needs(soakOption);
    auto* levelsOption =
        app.add_option("--levels", levels, "A-B: the main levels the bot plays, both included (default 0-99)")
            ->needs(autoplayFlag);
    // One or two words are taken: "hard" alone leaves one entry in the vector, while "hard 0-29"
    // leaves "hard" and "0-29".
    app.add_option("--challenges", challenges,
                   "normal|hard [A-B]: the bot plays those entries of a challenge list instead (default 0-29)")
        ->expected(1, 2)
        ->needs(autoplayFlag)
        ->excludes(levelsOption);
    app.add_option("--data-dir", options.setup.dataDir, "Folder of the player's saves and settings");
    app.add_option("--assets", options.setup.assetsDir, "Folder of the game data (default: assets next to the program, or PREFIX/share/curbside when installed)");
    // Zero is refused because game time would never advance; --after allows it, for a picture
    // without any waiting time.
    app.add_option("--frame-dt", options.frameDt,
                   "Seconds of game time per frame of a headless or screenshot run (default 1/60)")
        ->check(Seconds(false));
    app.add_option("--screen", screen,
                   "Screen size in pixels, WxH (default 1080x1920 headless, a 540x960 window otherwise)");
    // Checked against the catalogue once it is read, so every bad value gets the same message.
    auto* start = app.add_option("--start-level", startLevel, "Level index to start on (sets the stored level)")
                      ->excludes(autoplayFlag);
    auto* screenshot = app.add_option("--screenshot", options.screenshot,
                                      "Write a PNG of the game after --after seconds of game time, then exit")
                           ->excludes(headless)
                           ->excludes(autoplayFlag)
                           ->excludes(script);
    app.add_flag("--dev", windowed.developer, "Show the developer panel in the window (the headless driver always has it)")
        ->excludes(headless);
    app.add_option("--after", options.after, "Seconds of game time before the --screenshot (default 0)")
        ->needs(screenshot)
        ->check(Seconds(true));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a ParseError too, and exits with 0.
        return app.exit(e) == 0 ? 0 : kExitBadOption;
    }

    if (!screen.empty()) {
        // The references choose which defaults are overwritten: the headless size or the window's.
        // ParseScreen then writes straight into that pair.
        int& width = options.headless ? options.screenWidth : windowed.width;
        int& height = options.headless ? options.screenHeight : windowed.height;
        windowed.sizeGiven = true;
        if (!ParseScreen(screen, width, height)) {
            std::cerr << "curbside: --screen takes WxH in pixels, for example 1080x1920, not \"" << screen << "\"\n";
            return kExitBadOption;
        }
    }
    // Tests whether the option was given, not its text, so the setup keeps its own default
    // otherwise.
    if (*start) options.setup.startLevel = startLevel;
    if (autoplay) {
        AutoplayOptions range;
        // With --challenges this range is still the default "0-99", because the two options
        // exclude each other; it is parsed but then not used.
        if (!ParseLevelRange(levels, range)) {
            std::cerr << "curbside: --levels takes A-B, main level ids with A <= B, for example 0-99, not \"" << levels
                      << "\"\n";
            return kExitBadOption;
        }
        if (!challenges.empty()) {
            AutoplayOptions entries;
            // Both parsers fill the same entries, first from the list's name and then from the
            // range. The range is parsed only if the name was accepted and a second word was
            // given.
            if (!ParseChallengeList(challenges[0], entries) ||
                (challenges.size() > 1 && !ParseLevelRange(challenges[1], entries))) {
                std::cerr << "curbside: --challenges takes normal or hard, then A-B entries with A <= B if wanted, "
                             "for example hard 0-29, not \""
                          << challenges[0] << (challenges.size() > 1 ? " " + challenges[1] : "") << "\"\n";
                return kExitBadOption;
            }
            // The player's main level stays: the challenges are entered from its start screen.
            options.autoplay = entries;
        } else {
            options.autoplay = range;
            // The game must start on the first level of the range, so "5-9" sets the start level
            // to "5". This is why --start-level is excluded with --autoplay.
            options.setup.startLevel = std::to_string(range.firstLevel);
        }
    }
    // Defaults are worked out only for folders left empty, so a path given on the command line is
    // used as it stands.
    if (options.setup.assetsDir.empty()) options.setup.assetsDir = DefaultAssetsDir(ExecutableDir(argv[0])).string();
    if (options.setup.dataDir.empty()) options.setup.dataDir = DefaultDataDir().string();

    if (!options.headless) {
        // The window run keeps only a pointer to this stream, so it is declared outside the test
        // below and lives until RunWindowed returns.
        std::ifstream scriptFile;
        if (!options.script.empty()) {
            if (options.script != "-") {
                scriptFile.open(options.script);
                if (!scriptFile) {
                    std::cerr << "curbside: cannot read the script " << options.script << '\n';
                    return HeadlessDriver::kExitScriptError;
                }
            }
            windowed.script = options.script == "-" ? static_cast<std::istream*>(&std::cin) : &scriptFile;
        }
        // The shared options are copied over at the end, after every check. The size is not among
        // them, since --screen was already written into windowed directly.
        windowed.setup = options.setup;
        windowed.screenshot = options.screenshot;
        windowed.after = options.after;
        windowed.frameDt = options.frameDt;
        windowed.autoplay = options.autoplay;
        return RunWindowed(windowed);
    }
    if (options.autoplay) return RunAutoplay(options);
    // The soak struct exists whether or not it was asked for, so the option itself is tested.
    // Autoplay, soak and script exclude one another, so the order of these tests decides nothing.
    if (*soakOption) {
        options.soak = soak;
        return RunSoakHeadless(options);
    }
    // With the other two modes handled, an empty script name means that nothing would drive the
    // run.
    if (options.script.empty()) {
        std::cerr << "curbside: --headless needs --script FILE (or - for standard input), --autoplay or --soak\n";
        return kExitBadOption;
    }
    return RunHeadless(options);
}
