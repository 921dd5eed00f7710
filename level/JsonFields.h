#pragma once
// Reads the fields of one JSON object of a data file and reports every problem with the object's
// location, so that a broken asset names the file and the entry at fault.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

class JsonFields {
public:
    enum class Need { Required, Optional };

    // where: the location prefix of every message, for example "main.json: main level 3, car 2".
    JsonFields(const nlohmann::json& value, std::string where, std::vector<std::string>& errors);

    // An absent optional field keeps out as it is; each returns true when out holds a read value.
    bool Int(const char* key, int& out, Need need);
    bool Float(const char* key, float& out, Need need);
    bool Bool(const char* key, bool& out, Need need);
    bool String(const char* key, std::string& out, Need need);
    bool Vec2Int(const char* key, eng::Vec2Int& out, Need need);
    // The array under key, or none (an absent optional array is none without a message).
    const nlohmann::json* Array(const char* key, Need need);

    // Reports each field that none of the reads above asked for: a misspelt field must not fall
    // back to its default unnoticed.
    void RejectUnknown();

    bool IsObject() const { return value_.is_object(); }
    const std::string& Where() const { return where_; }
    void Error(const std::string& what);

private:
    const nlohmann::json* Find(const char* key, Need need);

    const nlohmann::json& value_;
    std::string where_;
    std::vector<std::string>& errors_;
    std::vector<std::string> asked_;
};

// A list of problems is cut to its first kMaxProblems, and a last line "and N more problems":
// a huge broken file must not print millions of lines.
constexpr size_t kMaxProblems = 100;
void LimitProblems(std::vector<std::string>& problems);

// Parses text; a syntax error, a number beyond double or nesting too deep is reported as "<name>: malformed JSON: ..." and yields a discarded value.
nlohmann::json ParseJsonDocument(const std::string& name, const std::string& text, std::vector<std::string>& errors);
