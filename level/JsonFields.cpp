#include "level/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/JsonText.h"

namespace {
bool IsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
    return v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
           v.get<long long>() <= std::numeric_limits<int>::max();
}
} // namespace

JsonFields::JsonFields(const nlohmann::json& value, std::string where, std::vector<std::string>& errors)
    : value_(value), where_(std::move(where)), errors_(errors) {
    if (!value_.is_object()) Error("must be a JSON object");
}

void JsonFields::Error(const std::string& what) { errors_.push_back(where_ + ": " + what); }

const nlohmann::json* JsonFields::Find(const char* key, Need need) {
    asked_.emplace_back(key);
    if (!value_.is_object()) return nullptr;
    auto it = value_.find(key);
    if (it == value_.end()) {
        if (need == Need::Required) Error(std::string("missing field '") + key + "'");
        return nullptr;
    }
    return &*it;
}

bool JsonFields::Int(const char* key, int& out, Need need) {
    const nlohmann::json* v = Find(key, need);
    if (!v) return false;
    if (!IsInt(*v)) {
        Error(std::string("field '") + key + "' must be an integer");
        return false;
    }
    out = v->get<int>();
    return true;
}

bool JsonFields::Float(const char* key, float& out, Need need) {
    const nlohmann::json* v = Find(key, need);
    if (!v) return false;
    // A float field takes a number a float can hold: converting a larger one is undefined.
    if (!v->is_number() || !std::isfinite(v->get<double>()) ||
        std::fabs(v->get<double>()) > static_cast<double>(std::numeric_limits<float>::max())) {
        Error(std::string("field '") + key + "' must be a number");
        return false;
    }
    out = static_cast<float>(v->get<double>());
    return true;
}

bool JsonFields::Bool(const char* key, bool& out, Need need) {
    const nlohmann::json* v = Find(key, need);
    if (!v) return false;
    if (!v->is_boolean()) {
        Error(std::string("field '") + key + "' must be true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool JsonFields::String(const char* key, std::string& out, Need need) {
    const nlohmann::json* v = Find(key, need);
    if (!v) return false;
    if (!v->is_string()) {
        Error(std::string("field '") + key + "' must be a string");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool JsonFields::Vec2Int(const char* key, eng::Vec2Int& out, Need need) {
    const nlohmann::json* v = Find(key, need);
    if (!v) return false;
    if (!v->is_array() || v->size() != 2 || !IsInt((*v)[0]) || !IsInt((*v)[1])) {
        Error(std::string("field '") + key + "' must be a pair of integers [x, y]");
        return false;
    }
    out = {(*v)[0].get<int>(), (*v)[1].get<int>()};
    return true;
}

const nlohmann::json* JsonFields::Array(const char* key, Need need) {
    const nlohmann::json* v = Find(key, need);
    if (!v) return nullptr;
    if (!v->is_array()) {
        Error(std::string("field '") + key + "' must be an array");
        return nullptr;
    }
    return v;
}

void JsonFields::RejectUnknown() {
    if (!value_.is_object()) return;
    for (const auto& [key, value] : value_.items())
        if (std::find(asked_.begin(), asked_.end(), key) == asked_.end()) Error("unknown field '" + key + "'");
}

void LimitProblems(std::vector<std::string>& problems) {
    if (problems.size() <= kMaxProblems + 1) return;
    const size_t more = problems.size() - kMaxProblems;
    problems.resize(kMaxProblems);
    problems.push_back("and " + std::to_string(more) + " more problems");
}

nlohmann::json ParseJsonDocument(const std::string& name, const std::string& text, std::vector<std::string>& errors) {
    std::string error;
    if (std::optional<nlohmann::json> parsed = eng::ParseJsonText(text, error)) return std::move(*parsed);
    errors.push_back(name + ": malformed JSON: " + error);
    return nlohmann::json(nlohmann::json::value_t::discarded);
}
