/*
 * Serves small settings from one JSON object in memory and writes that whole object back after a
 * change. Lookups and changes reach it through Current, which loads it on first use and again when
 * FilePath gives another path. Loading lets only strings, numbers and bools through; the typed
 * getters then check kind and range themselves. Reading and writing go through ReadSaveFile and
 * SaveFile, so inside an open SaveBatch a change is only collected, yet a reload still sees it.
 */
#include "engine/io/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataPaths.h"
#include "engine/io/JsonText.h"
#include "engine/io/SaveBatch.h"

namespace eng {
namespace {

struct Store {
    std::filesystem::path file; // the file the entries were read from
    nlohmann::json entries = nlohmann::json::object();
    bool keptAside = false; // a copy of this reading's file is already kept as ".bad"
};

// None until the first lookup or change, and again after Reload.
std::optional<Store> g_store;
StaticReset g_reset{&PreferenceStore::Reload};

bool IsScalar(const nlohmann::json& value) { return value.is_string() || value.is_number() || value.is_boolean(); }

void KeepAside(Store& store) {
    if (store.keptAside) return;
    // Set before the copy is tried, so a failed copy is not tried again until the file is next
    // loaded.
    store.keptAside = true;
    if (std::optional<std::filesystem::path> aside = CopyAsideAsBad(store.file))
        Log::Error("Kept a copy of " + store.file.string() + " as " + aside->string());
}

Store LoadStore(const std::filesystem::path& file) {
    Store store{file};
    std::optional<std::string> text = ReadSaveFile(file);
    if (!text) return store;
    std::string error;
    std::optional<nlohmann::json> parsed = ParseJsonText(*text, error);
    // Text such as [1, 2] parses without an error, so the reason for the log is filled in here.
    if (parsed && !parsed->is_object()) error = "the top level is not an object";
    if (!parsed || !parsed->is_object()) {
        std::optional<std::filesystem::path> aside = MoveAsideAsBad(file);
        Log::Error("Broken preference file " + file.string() + " (" + error + "); " +
                   (aside ? "kept it as " + aside->string() + ", " : "") + "starting with no preferences");
        return store;
    }
    // The keys are collected first because erasing an entry would invalidate the iterator of the
    // loop.
    std::vector<std::string> dropped;
    for (auto it = parsed->begin(); it != parsed->end(); ++it)
        if (!IsScalar(*it)) dropped.push_back(it.key());
    for (const std::string& key : dropped) {
        Log::Error("Preference \"" + key + "\" in " + file.string() + " is not a string, number or bool; dropped it");
        parsed->erase(key);
    }
    store.entries = std::move(*parsed);
    // The next Write replaces the file without the dropped entries, so the copy has to be made
    // before the store is handed out.
    if (!dropped.empty()) KeepAside(store);
    return store;
}

// The store of the current player data folder, (re)read when that folder has changed.
Store& Current() {
    std::filesystem::path file = PreferenceStore::FilePath();
    // The reference returned refers into g_store: Reload, or a later call after the folder has
    // changed, ends what it refers to.
    if (!g_store || g_store->file != file) g_store = LoadStore(file);
    return *g_store;
}

void Write(Store& store) { SaveFile(store.file, DumpJsonText(store.entries, 1, '\t')); }

// The pointer leads into the live entries, so the callers here copy the value out at once and do
// not keep it.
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

std::optional<int> PreferenceStore::FindInt(const std::string& key) {
    const nlohmann::json* value = Find(key);
    if (!value) return std::nullopt;
    // Unsigned numbers are tested first because is_number_integer is true for them too. Read as
    // int64_t, 18446744073709551615 would become -1 and pass the range check below.
    if (value->is_number_unsigned())
        return value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                   ? std::optional<int>(static_cast<int>(value->get<uint64_t>()))
                   : std::nullopt;
    // A number written with a fraction, such as 3.0, is a float to the parser and gives none here.
    if (!value->is_number_integer()) return std::nullopt;
    const int64_t number = value->get<int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
}

std::optional<float> PreferenceStore::FindFloat(const std::string& key) {
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_number()) return std::nullopt;
    // Integers are accepted too: a stored 3 gives 3.0f. The range is checked on the double, before
    // the cast, because casting a value beyond float's range, such as 1e39, is undefined.
    const double number = value->get<double>();
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(number);
}

std::optional<std::string> PreferenceStore::FindString(const std::string& key) {
    const nlohmann::json* value = Find(key);
    return value && value->is_string() ? std::optional<std::string>(value->get<std::string>()) : std::nullopt;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) { return FindInt(key).value_or(fallback); }
float PreferenceStore::GetFloat(const std::string& key, float fallback) { return FindFloat(key).value_or(fallback); }
std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) {
    return FindString(key).value_or(fallback);
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
// The float is widened to double without loss, so the cast in FindFloat gives the same float back.
void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PreferenceStore::HasKey(const std::string& key) { return Find(key) != nullptr; }

void PreferenceStore::DeleteKey(const std::string& key) {
    Store& store = Current();
    // An absent key changes nothing, so the file is not rewritten.
    if (store.entries.erase(key) > 0) Write(store);
}

void PreferenceStore::DeleteAll() {
    // Current may load the file first, so a broken one is set aside before the empty object is
    // written.
    Store& store = Current();
    store.entries = nlohmann::json::object();
    Write(store);
}

std::string PreferenceStore::Describe(const std::string& key) {
    const nlohmann::json* value = Find(key);
    return value ? DumpJsonText(*value) : "";
}

// When loading has already dropped entries and tried a copy, this does nothing.
void PreferenceStore::KeepCopyAside() { KeepAside(Current()); }

std::filesystem::path PreferenceStore::FilePath() { return DataPaths::PlayerDataDir() / kFileName; }

// Nothing is written here, since each change was passed to SaveFile when it was made.
void PreferenceStore::Reload() { g_store.reset(); }

} // namespace eng
