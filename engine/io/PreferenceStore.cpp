#include "engine/io/PreferenceStore.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataPaths.h"
#include "engine/io/SaveBatch.h"

namespace eng {
namespace {

struct Store {
    std::filesystem::path file; // the file the entries were read from
    nlohmann::json entries = nlohmann::json::object();
};

std::optional<Store> g_store;
StaticReset g_reset{&PreferenceStore::Reload};

Store LoadStore(const std::filesystem::path& file) {
    Store store{file};
    std::optional<std::string> text = ReadSaveFile(file);
    if (!text) return store;
    try {
        nlohmann::json parsed = nlohmann::json::parse(*text);
        if (!parsed.is_object()) throw std::runtime_error("the top level is not an object");
        store.entries = std::move(parsed);
    } catch (const std::exception& e) {
        std::optional<std::filesystem::path> aside = MoveAsideAsBad(file);
        Log::Error("Broken preference file " + file.string() + " (" + e.what() + "); " +
                   (aside ? "kept it as " + aside->string() + ", " : "") + "starting with no preferences");
    }
    return store;
}

// The store of the current player data folder, (re)read when that folder has changed.
Store& Current() {
    std::filesystem::path file = PreferenceStore::FilePath();
    if (!g_store || g_store->file != file) g_store = LoadStore(file);
    return *g_store;
}

void Write(Store& store) { SaveFile(store.file, store.entries.dump(1, '\t')); }

const nlohmann::json* Find(const std::string& key) {
    const nlohmann::json& entries = Current().entries;
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &*it;
}

void Set(const std::string& key, nlohmann::json value) {
    Store& store = Current();
    store.entries[key] = std::move(value);
    Write(store);
}

} // namespace

int PreferenceStore::GetInt(const std::string& key, int fallback) {
    const nlohmann::json* value = Find(key);
    return value && value->is_number_integer() ? value->get<int>() : fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) {
    const nlohmann::json* value = Find(key);
    return value && value->is_number() ? value->get<float>() : fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) {
    const nlohmann::json* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PreferenceStore::HasKey(const std::string& key) { return Find(key) != nullptr; }

void PreferenceStore::DeleteKey(const std::string& key) {
    Store& store = Current();
    if (store.entries.erase(key) > 0) Write(store);
}

void PreferenceStore::DeleteAll() {
    Store& store = Current();
    store.entries = nlohmann::json::object();
    Write(store);
}

std::filesystem::path PreferenceStore::FilePath() { return DataPaths::PlayerDataDir() / kFileName; }

void PreferenceStore::Reload() { g_store.reset(); }

} // namespace eng
