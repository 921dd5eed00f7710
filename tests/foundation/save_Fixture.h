/*
 * Gives save tests their own folder, clock and world, and lets them replace the world while the
 * files stay.
 */
#pragma once
// A fresh world, an empty player data folder and a fixed clock per test; Restart() starts a new
// process on the same folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "tests/support/LoggedError.h"
#include "tests/support/TempPlayerFolder.h"

class SaveTest : public ::testing::Test {
protected:
    static constexpr eng::DateTime kNow{2024, 12, 18, 15, 4, 5};

    void SetUp() override {
        eng::Clock::SetFixed(kNow);
        folder.emplace("save");
        root = folder->Path();
        data = root / "data";
        assets = root / "assets";
        std::filesystem::create_directories(assets);
        // Only the assets folder was created above; the data folder is just named, so a test
        // begins without one.
        eng::DataPaths::SetPlayerDataDir(data);
        eng::DataPaths::SetAssetsDir(assets);
    }
    void TearDown() override {
        // The world goes first, while the fixed clock and the folder are still in place.
        world.reset();
        eng::Clock::UseRealClock();
        folder.reset();
    }

    void Restart() {
        // Ends the old world completely before the new one is built, so the two never overlap.
        world.reset();
        world.emplace();
    }

    std::optional<eng::World> world{std::in_place};
    std::optional<TempPlayerFolder> folder;
    std::filesystem::path root, data, assets;
};
