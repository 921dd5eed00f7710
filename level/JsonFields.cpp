/*
 * Reads typed fields out of a JSON object and gathers problems in a list owned by the caller. The
 * typed readers go through Find, which notes the key as asked for and reports it if required but
 * absent; the reader then checks the type and writes its output only on success. RejectUnknown
 * compares the object's members with the noted keys, so it belongs after the last read.
 * ParseJsonDocument supplies the tree beforehand, and LimitProblems shortens the finished list.
 */
#include "level/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace {
// Checks the range as well as the type, so that the later casts to int keep the value: 2147483648
// is refused.
bool IsInt(eng::JsonValue v) {
    return v.IsInteger() && v.Integer() >= std::numeric_limits<int>::min() && v.Integer() <= std::numeric_limits<int>::max();
}
} // namespace

JsonFields::JsonFields(eng::JsonValue value, std::string where, std::vector<std::string>& errors)
    : value_(value), where_(std::move(where)), errors_(errors) {
    // This is the one message for a value that is not an object; Find and RejectUnknown then stay
    // silent instead of reporting its fields as missing.
    if (!value_.IsObject()) Error("must be a JSON object");
}

JsonFields::JsonFields(eng::JsonValue value, std::function<std::string()> makeWhere, std::vector<std::string>& errors)
    : value_(value), makeWhere_(std::move(makeWhere)), errors_(errors) {
    if (!value_.IsObject()) Error("must be a JSON object");
}

void JsonFields::Error(const std::string& what) {
    // The location is built on the first problem and kept. Clearing the function makes later
    // problems reuse the stored text.
    if (makeWhere_) {
        where_ = makeWhere_();
        makeWhere_ = nullptr;
    }
    errors_.push_back(where_ + ": " + what);
}

std::optional<eng::JsonValue> JsonFields::Find(const char* key, Need need) {
    if (asked_.empty()) asked_.reserve(8); // the most fields an object of the game's files has
    // Noted even when the field is absent. Only a view is stored, so the key's characters must
    // outlive this object, as string literals do.
    asked_.emplace_back(key);
    if (!value_.IsObject()) return std::nullopt;
    std::optional<eng::JsonValue> found = value_.Find(key);
    if (!found && need == Need::Required) Error(std::string("missing field '") + key + "'");
    return found;
}

bool JsonFields::Int(const char* key, int& out, Need need) {
    const std::optional<eng::JsonValue> v = Find(key, need);
    if (!v) return false;
    if (!IsInt(*v)) {
        Error(std::string("field '") + key + "' must be an integer");
        return false;
    }
    out = static_cast<int>(v->Integer());
    return true;
}

bool JsonFields::Float(const char* key, float& out, Need need) {
    const std::optional<eng::JsonValue> v = Find(key, need);
    if (!v) return false;
    // A float field takes a number a float can hold: converting a larger one is undefined.
    if (!v->IsNumber() || !std::isfinite(v->Number()) ||
        std::fabs(v->Number()) > static_cast<double>(std::numeric_limits<float>::max())) {
        Error(std::string("field '") + key + "' must be a number");
        return false;
    }
    out = static_cast<float>(v->Number());
    return true;
}

bool JsonFields::Bool(const char* key, bool& out, Need need) {
    const std::optional<eng::JsonValue> v = Find(key, need);
    if (!v) return false;
    if (!v->IsBool()) {
        Error(std::string("field '") + key + "' must be true or false");
        return false;
    }
    out = v->Bool();
    return true;
}

bool JsonFields::String(const char* key, std::string& out, Need need) {
    const std::optional<eng::JsonValue> v = Find(key, need);
    if (!v) return false;
    if (!v->IsString()) {
        Error(std::string("field '") + key + "' must be a string");
        return false;
    }
    out = v->String();
    return true;
}

bool JsonFields::Vec2Int(const char* key, eng::Vec2Int& out, Need need) {
    const std::optional<eng::JsonValue> v = Find(key, need);
    if (!v) return false;
    // The size is tested before the elements are indexed, and both elements before out is written,
    // so a bad pair never leaves it half changed.
    if (!v->IsArray() || v->Size() != 2 || !IsInt((*v)[0]) || !IsInt((*v)[1])) {
        Error(std::string("field '") + key + "' must be a pair of integers [x, y]");
        return false;
    }
    out = {static_cast<int>((*v)[0].Integer()), static_cast<int>((*v)[1].Integer())};
    return true;
}

std::optional<eng::JsonValue> JsonFields::Array(const char* key, Need need) {
    const std::optional<eng::JsonValue> v = Find(key, need);
    if (!v) return std::nullopt;
    if (!v->IsArray()) {
        Error(std::string("field '") + key + "' must be an array");
        return std::nullopt;
    }
    return v;
}

void JsonFields::RejectUnknown() {
    if (!value_.IsObject()) return;
    // A repeated key is reported once, like the one member it stands for. A set, not a list: a
    // hostile file may hold hundreds of thousands of distinct members.
    std::unordered_set<std::string_view> reported;
    for (size_t i = 0, n = value_.Size(); i < n; ++i) {
        const std::string_view key = value_[i].Key();
        if (std::find(asked_.begin(), asked_.end(), key) != asked_.end()) continue;
        // The insertion fails for a key already reported, which skips the repeat.
        if (!reported.insert(key).second) continue;
        Error("unknown field '" + std::string(key) + "'");
    }
}

void LimitProblems(std::vector<std::string>& problems) {
    // A list of 101 stays whole, since cutting it would merely swap its last problem for a summary
    // line. With 102, the first 100 remain, followed by "and 2 more problems".
    if (problems.size() <= kMaxProblems + 1) return;
    // Must be counted before the resize discards the surplus.
    const size_t more = problems.size() - kMaxProblems;
    problems.resize(kMaxProblems);
    problems.push_back("and " + std::to_string(more) + " more problems");
}

std::optional<eng::JsonTree> ParseJsonDocument(const std::string& name, const std::string& text,
                                               std::vector<std::string>& errors) {
    std::string error;
    std::optional<eng::JsonTree> tree = eng::JsonTree::Read(text, error);
    // On failure the reader's own error text is added behind the document name, and the empty
    // result tells the caller to stop.
    if (!tree) errors.push_back(name + ": malformed JSON: " + error);
    return tree;
}
