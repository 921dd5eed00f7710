#pragma once
// Field-by-field JSON mapping of plain records, for any nlohmann JSON type (the save files use
// ordered_json so that keys keep declaration order):
//
//     struct Record { int a = 1; std::vector<Item> items; eng::DateTime when; };
//     CURBSIDE_JSON_MAPPER(Record, a, items, when)
//
// Writing gives one member per field, keyed by the field name, in declaration order. Reading
// starts from a freshly constructed record: members that are missing or null keep its defaults,
// members the record does not have are skipped, and a member of the wrong JSON type throws the
// library's type_error (the whole text is then unusable). Use the macro in the record's own
// namespace. Date-times are written as "MM/dd/yyyy HH:mm:ss"; an unreadable one keeps the
// default and is logged.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace eng {

template <class J>
concept JsonValue = nlohmann::detail::is_basic_json<J>::value;

template <JsonValue Json>
void to_json(Json& json, const DateTime& time) {
    json = time.ToString();
}

template <JsonValue Json>
void from_json(const Json& json, DateTime& time) {
    if (json.is_string()) {
        if (auto parsed = DateTime::Parse(json.template get<std::string>())) {
            time = *parsed;
            return;
        }
    }
    Log::Error("Unreadable date-time " + json.dump() + ", keeping " + time.ToString());
}

template <JsonValue Json>
void RequireJsonObject(const Json& json) {
    if (!json.is_object())
        throw Json::type_error::create(302, "type must be object, but is " + std::string(json.type_name()), &json);
}

// An integer member takes only a whole number it can hold: the library would wrap 4294967306
// into 10 without a word.
template <JsonValue Json, class T>
void RequireRange(const Json& json, const char* key) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (!json.is_number()) return; // the library reports the wrong type
        const bool fits = json.is_number_unsigned()
                              ? json.template get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                              : json.is_number_integer() &&
                                    json.template get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                                    (std::numeric_limits<T>::max() >= std::numeric_limits<int64_t>::max() ||
                                     json.template get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<T>::max()));
        if (!fits)
            throw Json::out_of_range::create(406, std::string("member ") + key + " must be a whole number in range, not " +
                                                      json.dump(-1, ' ', false, Json::error_handler_t::replace),
                                             &json);
    }
}

template <JsonValue Json, class T>
void ReadJsonMember(const Json& json, const char* key, T& member) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    RequireRange<Json, T>(*it, key);
    it->get_to(member);
}

} // namespace eng

#define CURBSIDE_JSON_WRITE_MEMBER(member) json_[#member] = value_.member;
#define CURBSIDE_JSON_READ_MEMBER(member) ::eng::ReadJsonMember(json_, #member, value_.member);

// NLOHMANN_JSON_PASTE applies a macro to every argument (up to 63 fields).
#define CURBSIDE_JSON_MAPPER(Type, ...)                                                            \
    template <::eng::JsonValue Json>                                                               \
    void to_json(Json& json_, const Type& value_) {                                                \
        json_ = Json::object();                                                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CURBSIDE_JSON_WRITE_MEMBER, __VA_ARGS__))         \
    }                                                                                              \
    template <::eng::JsonValue Json>                                                               \
    void from_json(const Json& json_, Type& value_) {                                              \
        ::eng::RequireJsonObject(json_);                                                           \
        value_ = Type{};                                                                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CURBSIDE_JSON_READ_MEMBER, __VA_ARGS__))          \
    }
