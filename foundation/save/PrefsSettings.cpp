/*
 * Keeps one variant per key in a single state, where the alternative held is the key's kind. Init
 * fills the state in layers: built-in defaults, then the settings asset, then usable stored
 * values. Gets and sets go through Ready, which runs Init when needed, and compare the requested
 * type with the one held. A set changes memory first and then writes the same value to the
 * preference store.
 */
#include "foundation/save/PrefsSettings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataPaths.h"
#include "engine/io/JsonText.h"
#include "engine/io/PreferenceStore.h"

namespace {

using Key = PrefsSettings::Key;
using Kind = PrefsSettings::Kind;

// One alternative per Kind, in the same order, so that a value's index is its kind.
using Value = std::variant<bool, int, int64_t, float, double, std::string, eng::DateTime>;

const char* const kIncorrectType = "Incorrect settings type";
// Indexed by Kind, so the order must match the enumeration. The same words are matched against the
// asset's "kind" and printed in log messages.
const std::array<const char*, 7> kKindNames = {"Bool", "Int", "Long", "Float", "Double", "Text", "DateTime"};

struct BuiltIn {
    const char* name;
    Value value;
};

// Used when the settings asset is missing or lacks a key; the asset normally says the same.
const std::array<BuiltIn, PrefsSettings::kKeyCount>& BuiltIns() {
    // Entry i belongs to the Key with value i, so the order matters. The type of each literal also
    // fixes the built-in kind: 1.0f makes Volume a Float, while 1.0 would make it a Double.
    static const std::array<BuiltIn, PrefsSettings::kKeyCount> builtIns = {{
        {"Vibration", true},
        {"Volume", 1.0f},
        {"CurrentLevelID", 0},
        {"ActualLevelID", 0},
        {"CarSkinID", 0},
        {"EnvironmentSkinID", 0},
        {"CoinsCountID", 0},
        {"KeysCountID", 0},
        {"LastKeyPickedLevelID", 0},
    }};
    return builtIns;
}

// While ready is false the values are placeholders, each a false bool; only Init gives them their
// real kinds.
struct State {
    bool ready = false;
    std::array<Value, PrefsSettings::kKeyCount> values;
};

State g_state;
// The reset leaves ready false, so the next get or set reads the asset and the store again.
eng::StaticReset g_reset{[] { g_state = State{}; }};

std::optional<size_t> IndexOf(Key key) {
    // A negative key turns into a huge unsigned number, so one comparison refuses values on both
    // sides of the range.
    auto index = static_cast<size_t>(key);
    if (index < PrefsSettings::kKeyCount) return index;
    eng::Log::Error("Unknown settings key " + std::to_string(static_cast<int>(key)));
    return std::nullopt;
}

// The match is exact and case-sensitive: "Float" gives Kind::Float, "float" gives none.
std::optional<Kind> KindFromName(const std::string& name) {
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (name == kKindNames[i]) return static_cast<Kind>(i);
    return std::nullopt;
}

// The asset's default for a key of that kind, when the JSON value has the right form.
std::optional<Value> DefaultFromJson(Kind kind, const nlohmann::json& json) {
    switch (kind) {
    case Kind::Bool:
        if (json.is_boolean()) return json.get<bool>();
        break;
    case Kind::Int:
        // The last test catches unsigned numbers too big for int64_t, which would wrap when
        // converted: 18446744073709551615 becomes -1 and would pass the first two. A plain
        // 3000000000 already fails the upper limit.
        if (json.is_number_integer() && json.get<int64_t>() >= std::numeric_limits<int>::min() &&
            json.get<int64_t>() <= std::numeric_limits<int>::max() &&
            !(json.is_number_unsigned() && json.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())))
            return json.get<int>();
        break;
    case Kind::Long:
        if (json.is_number_integer()) return json.get<int64_t>();
        break;
    case Kind::Float:
        // The size is checked as a double before narrowing, since a number such as 1e39 does not
        // fit a float. Whole numbers are accepted too, so a default of 1 becomes 1.0f.
        if (json.is_number() && std::fabs(json.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max()))
            return static_cast<float>(json.get<double>());
        break;
    case Kind::Double:
        if (json.is_number()) return json.get<double>();
        break;
    case Kind::Text:
        if (json.is_string()) return json.get<std::string>();
        break;
    case Kind::DateTime:
        if (json.is_string())
            if (auto time = eng::DateTime::Parse(json.get<std::string>())) return *time;
        break;
    }
    return std::nullopt;
}

// The asset: {"Volume": {"kind": "Float", "default": 1}, ...}, one entry per key.
void InstallAsset(std::array<Value, PrefsSettings::kKeyCount>& values) {
    // Every slot gets a value first, so the early returns below and any skipped or absent entry
    // still leave a complete set.
    for (size_t i = 0; i < values.size(); ++i) values[i] = BuiltIns()[i].value;

    std::filesystem::path file = eng::DataPaths::AssetsDir() / PrefsSettings::kAssetFile;
    std::optional<std::string> text = eng::ReadWholeFile(file);
    if (!text) {
        eng::Log::Error("No settings asset " + file.string() + "; using the built-in defaults");
        return;
    }
    std::string error;
    // A failed parse becomes a JSON null, so the object test below covers both broken text and
    // valid JSON of another form, such as an array.
    nlohmann::json asset = eng::ParseJsonText(*text, error).value_or(nlohmann::json());
    if (!asset.is_object()) {
        eng::Log::Error("Broken settings asset " + file.string() + "; using the built-in defaults");
        return;
    }
    for (const auto& item : asset.items()) {
        // Named, not bound: a structured binding cannot be captured by the lambda below on every
        // compiler the game is built with (clang 14 of the browser build).
        const std::string& name = item.key();
        const nlohmann::json& entry = item.value();
        auto index = std::find_if(BuiltIns().begin(), BuiltIns().end(), [&](const BuiltIn& b) { return name == b.name; });
        if (index == BuiltIns().end()) {
            eng::Log::Error("Unknown setting \"" + name + "\" in " + file.string());
            continue;
        }
        std::optional<Kind> kind;
        std::optional<Value> value;
        if (entry.is_object() && entry.contains("kind") && entry["kind"].is_string())
            kind = KindFromName(entry["kind"].get<std::string>());
        // Without a known kind or a default, value stays empty and the entry is refused as a
        // whole; the other entries are still read.
        if (kind && entry.contains("default")) value = DefaultFromJson(*kind, entry["default"]);
        if (!value) {
            eng::Log::Error("Setting \"" + name + "\" in " + file.string() +
                            " needs a known kind and a default of that kind; using the built-in one");
            continue;
        }
        // The asset decides the kind as well as the value. If it declared CoinsCountID a Long, the
        // slot would hold an int64_t and GetInt on that key would log an error.
        values[static_cast<size_t>(index - BuiltIns().begin())] = *value;
    }
}

template <class Number>
std::optional<Number> NumberFromText(const std::string& text) {
    Number number{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "12abc" parses as 12 but stops at the "a", so it is refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

template <class Number>
std::string NumberToText(Number number) {
    // Room enough for both uses: an int64_t takes at most 20 characters and the shortest exact
    // form of a double at most 24.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    // to_chars adds no terminating zero, so the length comes from end; on an error the string is
    // empty.
    return std::string(buffer, error == std::errc() ? end : buffer);
}

template <class T>
std::optional<Value> AsValue(std::optional<T> value) {
    // Rewraps a typed result as a Value whose index matches T, and passes "none" through
    // unchanged.
    return value ? std::optional<Value>(std::move(*value)) : std::nullopt;
}

// The stored value in the form of current (the default), or none when it is not of that form:
// another JSON type, an integer beyond the kind's range, a number that is not finite.
std::optional<Value> ReadStored(const std::string& storeKey, const Value& current) {
    using eng::PreferenceStore;
    // Bool, Long, Double and DateTime are stored as text, so they share this lookup. Int, Float
    // and Text ask the store directly below.
    const std::string text = PreferenceStore::FindString(storeKey).value_or("");
    switch (static_cast<Kind>(current.index())) {
    case Kind::Bool:
        // Only the two spellings that WriteStored produces are accepted.
        if (text == "True") return true;
        if (text == "False") return false;
        return std::nullopt;
    case Kind::Int: return AsValue(PreferenceStore::FindInt(storeKey));
    case Kind::Float: return AsValue(PreferenceStore::FindFloat(storeKey));
    case Kind::Long: return AsValue(NumberFromText<int64_t>(text));
    case Kind::Double: {
        std::optional<double> number = NumberFromText<double>(text);
        // from_chars also accepts "inf" and "nan", which are refused here.
        return number && std::isfinite(*number) ? std::optional<Value>(*number) : std::nullopt;
    }
    case Kind::Text: return AsValue(PreferenceStore::FindString(storeKey));
    case Kind::DateTime: return AsValue(eng::DateTime::Parse(text));
    }
    return std::nullopt;
}

// Counts a stored file can never make negative (coins are only spent when there are enough).
bool WithinRule(Key key, const Value& value) {
    // The pointer is null for any kind but Int, and such values pass. For the two counts, -1 is
    // refused and 0 is accepted.
    const int* count = std::get_if<int>(&value);
    return !(count && (key == Key::CoinsCountID || key == Key::KeysCountID) && *count < 0);
}

void WriteStored(const std::string& storeKey, const Value& value) {
    using eng::PreferenceStore;
    // Each form written here must stay readable by the same case in ReadStored, or saved settings
    // would be refused at the next Init.
    switch (static_cast<Kind>(value.index())) {
    case Kind::Bool: PreferenceStore::SetString(storeKey, std::get<bool>(value) ? "True" : "False"); break;
    case Kind::Int: PreferenceStore::SetInt(storeKey, std::get<int>(value)); break;
    case Kind::Float: PreferenceStore::SetFloat(storeKey, std::get<float>(value)); break;
    case Kind::Long: PreferenceStore::SetString(storeKey, NumberToText(std::get<int64_t>(value))); break;
    case Kind::Double: PreferenceStore::SetString(storeKey, NumberToText(std::get<double>(value))); break;
    case Kind::Text: PreferenceStore::SetString(storeKey, std::get<std::string>(value)); break;
    case Kind::DateTime: PreferenceStore::SetString(storeKey, std::get<eng::DateTime>(value).ToString()); break;
    }
}

State& Ready() {
    // Init must not come back here before it sets ready, or the two would call each other without
    // end. It uses StoreKey, which needs only the built-in names.
    if (!g_state.ready) PrefsSettings::Init();
    return g_state;
}

template <class V>
V Get(Key key) {
    std::optional<size_t> index = IndexOf(key);
    if (!index) return V{};
    // The type must match exactly, with no conversion: GetLong on an Int key logs the error and
    // returns 0.
    if (const V* value = std::get_if<V>(&Ready().values[*index])) return *value;
    eng::Log::Error(kIncorrectType);
    return V{};
}

template <class V>
void Set(Key key, V value) {
    std::optional<size_t> index = IndexOf(key);
    if (!index) return;
    // Init has to run before the type test, because the kinds in the slots come from the asset.
    Value& slot = Ready().values[*index];
    if (!std::holds_alternative<V>(slot)) {
        eng::Log::Error(kIncorrectType);
        return;
    }
    // The slot already holds a V, so the assignment keeps the key's kind, and WriteStored picks
    // the store form from it.
    slot = std::move(value);
    WriteStored(PrefsSettings::StoreKey(key), slot);
}

} // namespace

void PrefsSettings::Init() {
    // Copied before the reset so that a repeated Init can fall back on the values in memory.
    const State previous = g_state;
    g_state = State{};
    InstallAsset(g_state.values);
    for (size_t i = 0; i < g_state.values.size(); ++i) {
        const Key key = static_cast<Key>(i);
        const std::string storeKey = StoreKey(key);
        // A key never stored keeps its default, even on a repeated Init; the previous value is not
        // used for it.
        if (!eng::PreferenceStore::HasKey(storeKey)) continue;
        std::optional<Value> stored = ReadStored(storeKey, g_state.values[i]);
        if (stored && WithinRule(key, *stored)) {
            g_state.values[i] = std::move(*stored);
            continue;
        }
        // The next change of this setting replaces the stored value: the file as it was is kept.
        const bool keepLast = previous.ready && previous.values[i].index() == g_state.values[i].index();
        if (keepLast) g_state.values[i] = previous.values[i];
        // stored is set here only when the value had the right form but broke WithinRule, which is
        // what adds "within its rules" to the message.
        eng::Log::Error("Unusable preference " + storeKey + " = " + eng::PreferenceStore::Describe(storeKey) +
                        " (a " + kKindNames[g_state.values[i].index()] + (stored ? " within its rules" : "") +
                        " is needed); " + (keepLast ? "keeping the last good value" : "using the default"));
        // The fallback stays in memory only; the store keeps the unusable value until the setting
        // is next changed.
        eng::PreferenceStore::KeepCopyAside();
    }
    // Set last, once every slot has its final value.
    g_state.ready = true;
}

// Each getter's return type names the alternative that the key's slot must hold.
bool PrefsSettings::GetBool(Key key) { return Get<bool>(key); }
int PrefsSettings::GetInt(Key key) { return Get<int>(key); }
int64_t PrefsSettings::GetLong(Key key) { return Get<int64_t>(key); }
float PrefsSettings::GetFloat(Key key) { return Get<float>(key); }
double PrefsSettings::GetDouble(Key key) { return Get<double>(key); }
std::string PrefsSettings::GetString(Key key) { return Get<std::string>(key); }
eng::DateTime PrefsSettings::GetDateTime(Key key) { return Get<eng::DateTime>(key); }

// The setters let the parameter type choose V, so changing a parameter's type changes which keys
// the setter accepts.
void PrefsSettings::SetBool(Key key, bool value) { Set(key, value); }
void PrefsSettings::SetInt(Key key, int value) { Set(key, value); }
void PrefsSettings::SetLong(Key key, int64_t value) { Set(key, value); }
void PrefsSettings::SetFloat(Key key, float value) { Set(key, value); }
void PrefsSettings::SetDouble(Key key, double value) { Set(key, value); }
void PrefsSettings::SetString(Key key, const std::string& value) { Set(key, value); }
void PrefsSettings::SetDateTime(Key key, const eng::DateTime& value) { Set(key, value); }

PrefsSettings::Kind PrefsSettings::KindOf(Key key) {
    std::optional<size_t> index = IndexOf(key);
    // The kind is the one in force after the asset was read, so this call may run Init.
    return index ? static_cast<Kind>(Ready().values[*index].index()) : Kind::Int;
}

std::string PrefsSettings::KeyName(Key key) {
    // The range is tested here without IndexOf, so a bad key is not logged; StoreKey then gives
    // the bare prefix.
    auto index = static_cast<size_t>(key);
    return index < kKeyCount ? BuiltIns()[index].name : "";
}
