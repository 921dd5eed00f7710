#pragma once
// The persistent key-value store of small settings and flags: one JSON file in the player data
// folder, read on first use and rewritten whole (atomically) on every change. Every entry is a
// string, a number or a bool. A file that cannot be read at all is kept aside as ".bad" and the
// store starts empty; a file with some entries of another shape keeps its good entries, drops
// the others (logged) and is copied aside as ".bad".
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    // A getter returns the fallback when the key is absent or holds another kind of value (an
    // integer beyond int is another kind).
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    // None in the same cases.
    static std::optional<int> FindInt(const std::string& key);
    static std::optional<float> FindFloat(const std::string& key);
    static std::optional<std::string> FindString(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // The stored entry as JSON text, for messages ("" when absent).
    static std::string Describe(const std::string& key);
    // Copies the file as it is now on disk aside as ".bad" (once per reading of the file): its
    // reader found a value it cannot use and is about to replace it.
    static void KeepCopyAside();

    static std::filesystem::path FilePath();
    // Forgets what is in memory; the next use reads the file again, as a new process would.
    static void Reload();
};

} // namespace eng
