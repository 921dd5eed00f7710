#pragma once
// Parsing JSON text that comes from a file or a script: never an exception, never a recursion
// without bound. Text nested deeper than kMaxJsonDepth, an object of more than kMaxJsonMembers
// members, a number beyond the range of double (1e400), invalid UTF-8 or a syntax error all come
// back as none with the reason.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

constexpr int kMaxJsonDepth = 64;
// More than any file of the game holds in one object. An ordered object finds a key by walking
// its members, so parsing one of n members costs n squared: 200,000 took half a minute.
constexpr size_t kMaxJsonMembers = 10000;

// The reason the text nests too deep or holds too large an object, or none. A scan of the
// brackets and commas outside strings.
std::optional<std::string> JsonShapeProblem(const std::string& text);

template <class Json = nlohmann::json>
std::optional<Json> ParseJsonText(const std::string& text, std::string& error) {
    if (std::optional<std::string> shape = JsonShapeProblem(text)) {
        error = *shape;
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// One line of JSON whatever strings it holds: bytes that are not UTF-8 become U+FFFD.
template <class Json>
std::string DumpJsonText(const Json& json, int indent = -1, char indentChar = ' ') {
    return json.dump(indent, indentChar, false, Json::error_handler_t::replace);
}

bool IsValidUtf8(const std::string& text);

} // namespace eng
