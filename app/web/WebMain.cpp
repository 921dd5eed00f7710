// The `curbside` program of the browser build (scripts/web): the same game scene as the window,
// drawn into the page's canvas on every animation frame, with the player's files in IndexedDB.
// The page reads the game through curbside.call (backend/web/WebPlatform.h):
//   dump                 the headless driver's dump, with a "web" section (saves, sound, the
//                        canvas size in pixels)
//   car-swipe INDEX DIR  the pointer steps of the driver's swipe-car, in canvas pixels from the
//                        bottom-left: [{"type":"down"|"move"|"up","x":..,"y":..}, ...]
//   list-scroll PATH N   the wheel turned by N notches (N > 0 toward the top of the list) over
//                        the middle of the shown list at PATH: [{"type":"scroll","x":..,"y":..,
//                        "notches":[x, y]}]; the page turns its wheel so (one notch is 100 pixels
//                        of the wheel event, as SDL counts them)
//   free-point           a point whose tap starts the game or leaves the win screen: [x, y]
//   button-point PATH    the centre of a shown button that takes a press: [x, y]
//   player-files         the files of the player's folder: {"NAME": {"bytes": N, "hash": H}}
// A place that cannot be pressed gives {"error": reason}.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameSetup.h"
#include "app/WindowedGame.h"
#include "app/driver/HeadlessDriver.h"
#include "app/driver/PointerGesture.h"
#include "backend/Backend.h"
#include "backend/audio/OpenALAudioBackend.h"
#include "backend/web/WebPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/io/AtomicFile.h"
#include "game/GameUIController.h"
#include "game/UIController.h"
#include "level/LevelObjectsSpawner.h"
#include "rules/GameManager.h"
#include "simulation/MovableController.h"

namespace {

struct WebGame {
    eng::World world;
    std::unique_ptr<OpenALAudioBackend> audio;
    std::unique_ptr<HeadlessDriver> driver; // its dump only; the page plays the pointer
};

DumpJson Error(const std::string& reason) { return DumpJson{{"error", reason}}; }

DumpJson PointJson(const eng::Vec2& p) { return DumpJson::array({DumpNumber(p.x), DumpNumber(p.y)}); }

const char* StepName(eng::PointerEventType type) {
    switch (type) {
    case eng::PointerEventType::Down: return "down";
    case eng::PointerEventType::Move: return "move";
    case eng::PointerEventType::Up: return "up";
    case eng::PointerEventType::Scroll: return "scroll";
    }
    return "";
}

DumpJson StepsJson(const PointerGesture& gesture) {
    DumpJson steps = DumpJson::array();
    for (const PointerStep& step : gesture) {
        DumpJson json{{"type", StepName(step.type)}, {"x", DumpNumber(step.position.x)}, {"y", DumpNumber(step.position.y)}};
        if (step.type == eng::PointerEventType::Scroll) json["notches"] = PointJson(step.scrollDelta);
        steps.push_back(std::move(json));
    }
    return steps;
}

DumpJson CarSwipe(eng::Scene& scene, const std::string& argument) {
    std::istringstream words(argument);
    int index = -1;
    std::string dir;
    if (!(words >> index >> dir)) return Error("car-swipe takes INDEX DIR");
    const eng::Vec3 direction = dir == "+x" ? eng::Vec3(1, 0, 0) : dir == "-x" ? eng::Vec3(-1, 0, 0)
                              : dir == "+z" ? eng::Vec3(0, 0, 1) : dir == "-z" ? eng::Vec3(0, 0, -1)
                                            : eng::Vec3(0, 0, 0);
    if (direction == eng::Vec3(0, 0, 0)) return Error("DIR must be one of +x -x +z -z, not \"" + dir + "\"");
    if (index < 0 || index >= static_cast<int>(LevelObjectsSpawner::movables.size()))
        return Error("there is no car " + std::to_string(index));
    std::string error;
    const PointerGesture gesture =
        CarSwipeGesture(scene, *LevelObjectsSpawner::movables[static_cast<size_t>(index)], direction, error);
    if (gesture.empty()) return Error(error);
    return StepsJson(gesture);
}

DumpJson ListScroll(eng::Scene& scene, const std::string& argument) {
    std::istringstream words(argument);
    std::string path;
    float notches = 0;
    if (!(words >> path >> notches)) return Error("list-scroll takes PATH NOTCHES");
    eng::GameObject* object = scene.Find(path);
    const auto* list = object ? object->GetComponent<eng::RectTransform>() : nullptr;
    if (!list || !object->ActiveInHierarchy()) return Error("no shown list " + path);
    return StepsJson(ScrollGesture(list->ScreenRect().Center(), notches));
}

// Each file's size and FNV-1a hash: enough to tell that a reload found every record as it was.
DumpJson PlayerFiles() {
    DumpJson files = DumpJson::object();
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(eng::web::kPlayerFolder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string bytes = eng::ReadWholeFile(it->path()).value_or("");
        uint32_t hash = 2166136261u;
        for (unsigned char c : bytes) hash = (hash ^ c) * 16777619u;
        files[it->path().filename().string()] = {{"bytes", bytes.size()}, {"hash", hash}};
    }
    return files;
}

void ExposeCalls(WebGame& game) {
    eng::web::ExposeCall("dump", [&game](const std::string&) { return game.driver->Dump().Build().dump(); });
    eng::web::ExposeCall("car-swipe", [&game](const std::string& argument) {
        return CarSwipe(game.world.GetScene(), argument).dump();
    });
    eng::web::ExposeCall("list-scroll", [&game](const std::string& argument) {
        return ListScroll(game.world.GetScene(), argument).dump();
    });
    eng::web::ExposeCall("free-point", [&game](const std::string&) {
        eng::Vec2 point;
        if (!FreeTouchPoint(game.world.GetScene(), point)) return Error("every point tried is covered").dump();
        return PointJson(point).dump();
    });
    eng::web::ExposeCall("player-files", [](const std::string&) { return PlayerFiles().dump(); });
    eng::web::ExposeCall("button-point", [&game](const std::string& path) {
        eng::GameObject* object = game.world.GetScene().Find(path);
        if (!object) return Error("no object " + path).dump();
        eng::Vec2 point;
        std::string error;
        if (!ButtonPressPoint(game.world.GetScene(), *object, point, error)) return Error(path + " " + error).dump();
        return PointJson(point).dump();
    });
}

} // namespace

int main() {
    // Kept for the life of the page: main returns and the animation frames go on.
    static WebGame* game = new WebGame;
    eng::Log::SetEcho(true);

    GameSetup setup;
    setup.assetsDir = "/assets";
    setup.dataDir = eng::web::kPlayerFolder;
    eng::web::WatchPlayerFolder();

    eng::BackendOptions options;
    if (!eng::Backend::Open(options)) {
        eng::web::ShowFailure("The game cannot draw in this page: it needs WebGL 2 (the console says more).");
        return kExitNoWindow;
    }
    // The music starts with the game, the sound itself on the first tap or key.
    game->audio = std::make_unique<OpenALAudioBackend>();
    eng::AudioBackend::SetCurrent(game->audio.get());
    eng::web::HoldAudioUntilFirstGesture();
    if (const int built = BuildGame(setup, std::cerr)) {
        eng::web::ShowFailure("The game cannot start: its data is broken (the console says what).");
        return built;
    }
    if (UIController::gameUI && UIController::gameUI->devPanel) UIController::gameUI->devPanel->SetActive(false);
    GameManager::GetInstance()->developerKeys = false;
    // The files the first start wrote reach IndexedDB with the first frame's.
    eng::web::PersistChanges();

    game->driver = std::make_unique<HeadlessDriver>(game->world, 1.0f / 60.0f, std::cout, std::cerr);
    game->driver->Dump().Add("web", [] {
        const eng::web::PersistState saves = eng::web::Persistence();
        return DumpJson{{"savesPending", saves.pending},
                        {"savesPersisted", saves.persisted},
                        {"savesFailed", saves.failed},
                        {"audioRunning", eng::web::AudioRunning()},
                        {"screen", DumpJson::array({eng::Screen::width, eng::Screen::height})}};
    });
    ExposeCalls(*game);

    // A hidden tab stands still and is silent, as the window does away from the focus.
    eng::web::OnVisibilityChange([](bool visible) {
        game->world.SetPaused(!visible);
        if (visible)
            game->audio->ResumeAll();
        else
            game->audio->PauseAll();
    });
    eng::web::RunOnAnimationFrames([](float elapsed) {
        eng::Backend::PumpEvents();
        game->world.Frame(std::clamp(elapsed, 0.0f, kMaxFrameTime));
        eng::Backend::Render(game->world.GetScene());
        eng::Backend::Present();
        eng::web::PersistChanges();
    });
    return 0;
}
