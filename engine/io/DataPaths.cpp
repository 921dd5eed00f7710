#include "engine/io/DataPaths.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/SaveBatch.h"

namespace eng {
namespace {
std::filesystem::path& PlayerDir() {
    static std::filesystem::path dir = std::filesystem::temp_directory_path() / "curbside";
    return dir;
}
std::filesystem::path& AssetDir() {
    static std::filesystem::path dir = "assets";
    return dir;
}
} // namespace

void DataPaths::SetPlayerDataDir(const std::filesystem::path& dir) {
    PlayerDir() = dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("Cannot create the player data folder " + dir.string() + ": " + ec.message());
    RecoverSaveFolder(dir);
}

void DataPaths::SetAssetsDir(const std::filesystem::path& dir) { AssetDir() = dir; }
const std::filesystem::path& DataPaths::PlayerDataDir() { return PlayerDir(); }
const std::filesystem::path& DataPaths::AssetsDir() { return AssetDir(); }

std::optional<std::filesystem::path> DataPaths::ResolveInside(const std::filesystem::path& root,
                                                              const std::string& relative) {
    std::filesystem::path rel(relative);
    if (relative.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return root / rel.lexically_normal();
}

} // namespace eng
