#pragma once
// What the player owns and has selected in the store, kept in "StoreData.dat" in the player data
// folder as one binary record: a tag, a layout version, the owned ids and the two selected ids.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct StoreSaveData {
    std::vector<int> unlockedProductsIds; // in the order they were first owned, no duplicates
    int selectedCharacterSkinId = 0;
    int selectedEnvironmentSkinId = 0;

    friend bool operator==(const StoreSaveData&, const StoreSaveData&) = default;
};

namespace store_file {

// More owned ids than any catalogue holds: a count beyond it marks a damaged file.
inline constexpr uint32_t kMaxOwnedIds = 4096;

std::string Encode(const StoreSaveData& data);
// None when the bytes are not a whole record (truncated, damaged, another layout), with the reason.
std::optional<StoreSaveData> Decode(const std::string& bytes, std::string& reason);

// The record in the file. A missing file is a new record; a damaged one is kept aside as ".bad",
// reported in one log line, and a new record is used.
StoreSaveData Load(const std::filesystem::path& path);
// Replaces the file whole, with the other save files of the same game action (SaveBatch).
bool Save(const std::filesystem::path& path, const StoreSaveData& data);

} // namespace store_file
