#pragma once
// A player folder of its own for one test: a fresh folder under the system's temporary folder,
// made the player's data folder. When the helper goes, the data paths it changed (the assets
// folder too) are put back and the folder is removed with everything in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/io/DataPaths.h"

class TempPlayerFolder {
public:
    // name goes into the folder's name, so that a folder left behind says whose it was.
    explicit TempPlayerFolder(const std::string& name)
        : previousData_(eng::DataPaths::PlayerDataDir()), previousAssets_(eng::DataPaths::AssetsDir()) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("curbside-" + name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            ADD_FAILURE() << "cannot make a temporary folder like " << pattern;
            return;
        }
        path_ = pattern;
        eng::DataPaths::SetPlayerDataDir(path_);
    }
    ~TempPlayerFolder() {
        eng::DataPaths::SetPlayerDataDir(previousData_);
        eng::DataPaths::SetAssetsDir(previousAssets_);
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempPlayerFolder(const TempPlayerFolder&) = delete;
    TempPlayerFolder& operator=(const TempPlayerFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previousData_, previousAssets_;
};
