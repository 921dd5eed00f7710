#pragma once
// The real game scene on a lot of the test's own: a copy of the shipped assets whose first main
// level is replaced (its tutorial goes with it), and a fresh player folder, both under `root`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "content/GameScene.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/ui/Input.h"
#include "tests/rules/TestLevels.h"

namespace lot_scene {

// A fresh temporary folder, its assets with `level` as the first main level, the game scene built
// on them in the current world. False (with a test failure) when any of it cannot be done.
inline bool Build(std::filesystem::path& root, const nlohmann::json& level) {
    std::string pattern = (std::filesystem::temp_directory_path() / "curbside-lot-scene-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "no temporary folder";
        return false;
    }
    root = pattern;
    std::filesystem::copy(CURBSIDE_ASSETS_DIR, root / "assets", std::filesystem::copy_options::recursive);
    rules_levels::WriteMainLevels(root / "assets", {level});
    eng::DataPaths::SetAssetsDir(root / "assets");
    eng::DataPaths::SetPlayerDataDir(root / "data");
    const bool built = GameScene::Build().empty();
    EXPECT_TRUE(built) << "the scene is built on the test's lot";
    return built;
}

// The opening zoom, then the first tap on an empty spot, which starts the bounce-in.
inline void TapToStart(eng::World& world, float dt) {
    world.Advance(2, dt);
    eng::Input::PushPointerDown({150, 1650});
    world.Frame(dt);
    eng::Input::PushPointerUp({150, 1650});
    world.Frame(dt);
}

} // namespace lot_scene
