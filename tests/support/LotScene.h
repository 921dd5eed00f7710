#pragma once
// The real game scene on a lot of the test's own: a copy of the shipped assets whose first main
// level is replaced (its tutorial goes with it), and a fresh player folder, both in the test's
// temporary player folder.
#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "content/GameScene.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/ui/Input.h"
#include "tests/rules/TestLevels.h"
#include "tests/support/TempPlayerFolder.h"

namespace lot_scene {

// A fresh temporary player folder in `folder`, its assets with `level` as the first main level,
// the game scene built on them in the current world. False (with a test failure) when any of it
// cannot be done. The folder puts the data paths back when it goes.
inline bool Build(std::optional<TempPlayerFolder>& folder, const nlohmann::json& level) {
    folder.emplace("lot-scene");
    if (folder->Path().empty()) return false;
    rules_levels::WriteMainLevels(folder->UseShippedAssetsCopy(), {level});
    eng::DataPaths::SetPlayerDataDir(folder->Path() / "data");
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
