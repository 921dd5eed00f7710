/*
 * Prepares the real game for a bench and brings it to the point of play. The constructor makes the
 * player folder, the world and the scene in that order, and StartPlaying then steps that world
 * through a made-up tap. StartPlaying needs a game that was built, since the world may be absent
 * otherwise.
 */
#include "bench/reference/ShippedGame.h"

#include <cstdlib>

#include "backend/Backend.h"
#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/io/DataPaths.h"
#include "engine/ui/Input.h"
#include "foundation/save/PrefsSettings.h"

namespace bench {

const std::string& OpenBackend() {
    static const std::string failure = [] {
        // The last argument of 0 leaves a video driver chosen from outside in place.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::BackendOptions options;
        options.hidden = true;
        if (eng::Backend::Open(options)) return std::string();
        return "no GL context: " +
               (eng::Log::Lines().empty() ? std::string("unknown") : eng::Log::Lines().back().message);
    }();
    return failure;
}

ShippedGame::ShippedGame(int level) {
    std::string pattern = (std::filesystem::temp_directory_path() / "curbside-bench-XXXXXX").string();
    // Without a folder the world stays empty and Built() returns false.
    if (!mkdtemp(pattern.data())) return;
    dataDir_ = pattern;
    world_.emplace();
    if (eng::Backend::IsOpen()) eng::Backend::PumpEvents();
    eng::DataPaths::SetAssetsDir(CURBSIDE_ASSETS_DIR);
    eng::DataPaths::SetPlayerDataDir(dataDir_.string());
    built_ = GameScene::Build().empty();
    PrefsSettings::SetInt(PrefsSettings::Key::CurrentLevelID, level);
    PrefsSettings::SetInt(PrefsSettings::Key::ActualLevelID, level);
}

ShippedGame::~ShippedGame() {
    // The world goes before the folder, so nothing in it is still using the files when they are
    // deleted.
    world_.reset();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

void ShippedGame::StartPlaying() {
    world_->Advance(2.5f, kFrame);
    const eng::Vec2 centre(eng::Screen::width / 2.0f, eng::Screen::height / 2.0f);
    // Press and release go into separate frames, so the game sees the pointer held down before it
    // is let go.
    eng::Input::PushPointerDown(centre);
    world_->Frame(kFrame);
    eng::Input::PushPointerUp(centre);
    world_->Frame(kFrame);
    world_->Advance(2, kFrame);
}

} // namespace bench
