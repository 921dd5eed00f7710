#pragma once
// The persistent key-value store of small settings and flags: one JSON file in the player data
// folder, read on first use and rewritten whole (atomically) on every change. A file that cannot
// be read is kept aside as ".bad" and the store starts empty.
#include <filesystem>
#include <string>

namespace eng {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    // A getter returns the fallback when the key is absent or holds another kind of value.
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    static std::filesystem::path FilePath();
    // Forgets what is in memory; the next use reads the file again, as a new process would.
    static void Reload();
};

} // namespace eng
