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

class SaveTest : public ::testing::Test {
protected:
    static constexpr eng::DateTime kNow{2024, 12, 18, 15, 4, 5};

    void SetUp() override {
        eng::Clock::SetFixed(kNow);
        previousData = eng::DataPaths::PlayerDataDir();
        previousAssets = eng::DataPaths::AssetsDir();
        root = MakeFolder();
        data = root / "data";
        assets = root / "assets";
        std::filesystem::create_directories(assets);
        eng::DataPaths::SetPlayerDataDir(data);
        eng::DataPaths::SetAssetsDir(assets);
    }
    void TearDown() override {
        world.reset();
        eng::Clock::UseRealClock();
        eng::DataPaths::SetPlayerDataDir(previousData);
        eng::DataPaths::SetAssetsDir(previousAssets);
        std::filesystem::remove_all(root);
    }

    void Restart() {
        world.reset();
        world.emplace();
    }

    static std::filesystem::path MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "curbside-save-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
        return pattern;
    }
    static void WriteRaw(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string ReadRaw(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::vector<std::string> FileNames(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool LoggedErrorMentioning(const std::string& part) {
        for (const eng::LogLine& line : eng::Log::Lines())
            if (line.level == eng::LogLevel::Error && line.message.find(part) != std::string::npos) return true;
        return false;
    }

    std::optional<eng::World> world{std::in_place};
    std::filesystem::path root, data, assets;
    std::filesystem::path previousData, previousAssets;
};
