#pragma once
// Reads the fields of one JSON object of a data file and reports every problem with the object's
// location, so that a broken asset names the file and the entry at fault.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/JsonTree.h"

class JsonFields {
public:
    enum class Need { Required, Optional };

    // where: the location prefix of every message, for example "main.json: main level 3, car 2".
    JsonFields(eng::JsonValue value, std::string where, std::vector<std::string>& errors);
    // The same with the location made only when a problem is reported: for the many small objects
    // of a large file, most of which have none. makeWhere is called during this object's calls.
    JsonFields(eng::JsonValue value, std::function<std::string()> makeWhere, std::vector<std::string>& errors);

    // An absent optional field keeps out as it is; each returns true when out holds a read value.
    bool Int(const char* key, int& out, Need need);
    bool Float(const char* key, float& out, Need need);
    bool Bool(const char* key, bool& out, Need need);
    bool String(const char* key, std::string& out, Need need);
    bool Vec2Int(const char* key, eng::Vec2Int& out, Need need);
    // The array under key, or none (an absent optional array is none without a message).
    std::optional<eng::JsonValue> Array(const char* key, Need need);

    // Reports each field that none of the reads above asked for: a misspelt field must not fall
    // back to its default unnoticed.
    void RejectUnknown();

    bool IsObject() const { return value_.IsObject(); }
    void Error(const std::string& what);

private:
    std::optional<eng::JsonValue> Find(const char* key, Need need);

    eng::JsonValue value_;
    std::string where_;
    std::function<std::string()> makeWhere_; // makes where_ on the first problem
    std::vector<std::string>& errors_;
    std::vector<std::string_view> asked_;
};

// A list of problems is cut to its first kMaxProblems, and a last line "and N more problems":
// a huge broken file must not print millions of lines.
constexpr size_t kMaxProblems = 100;
void LimitProblems(std::vector<std::string>& problems);

// Reads text; a syntax error, a number beyond double, invalid UTF-8 or nesting too deep is
// reported as "<name>: malformed JSON: ..." and yields none.
std::optional<eng::JsonTree> ParseJsonDocument(const std::string& name, const std::string& text,
                                               std::vector<std::string>& errors);
