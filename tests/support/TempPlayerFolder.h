#pragma once
// A player folder of its own for one test: a fresh temporary folder made the player's data
// folder. When the helper goes, the data paths it found (the assets folder too, so a test may
// point that elsewhere) are put back and the folder is removed with everything in it.
#include <filesystem>
#include <string>

#include "engine/io/DataPaths.h"
#include "tests/support/TempFolder.h"

class TempPlayerFolder {
public:
    explicit TempPlayerFolder(const std::string& name)
        : previousData_(eng::DataPaths::PlayerDataDir()), previousAssets_(eng::DataPaths::AssetsDir()), folder_(name) {
        if (!folder_.Path().empty()) eng::DataPaths::SetPlayerDataDir(folder_.Path());
    }
    ~TempPlayerFolder() {
        eng::DataPaths::SetPlayerDataDir(previousData_);
        eng::DataPaths::SetAssetsDir(previousAssets_);
    }
    TempPlayerFolder(const TempPlayerFolder&) = delete;
    TempPlayerFolder& operator=(const TempPlayerFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }

    // The game reads a copy of the shipped assets at Path() / "assets" that the test may change;
    // its path.
    std::filesystem::path UseShippedAssetsCopy() const {
        const std::filesystem::path copy = folder_.CopyShippedAssets();
        eng::DataPaths::SetAssetsDir(copy);
        return copy;
    }

private:
    std::filesystem::path previousData_, previousAssets_;
    TempFolder folder_; // removed once the paths are put back
};
