#pragma once
// The two data folders: the player's own (saves, preferences) and the read-only assets.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class DataPaths {
public:
    static void SetPlayerDataDir(const std::filesystem::path& dir); // created when missing
    static void SetAssetsDir(const std::filesystem::path& dir);
    static const std::filesystem::path& PlayerDataDir();
    static const std::filesystem::path& AssetsDir();
    // A path that came from data, resolved under root: relative, no "..", no absolute part.
    // Anything that would leave root yields none.
    static std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                              const std::string& relative);
};

} // namespace eng
