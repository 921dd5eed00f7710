#include "engine/io/JsonText.h"

namespace eng {

std::optional<std::string> JsonShapeProblem(const std::string& text) {
    // Per open bracket: whether it is an object, and the commas seen directly inside it.
    struct Open {
        bool object;
        size_t commas;
    };
    Open open[kMaxJsonDepth];
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (depth == kMaxJsonDepth) return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            open[depth++] = {c == '{', 0};
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        } else if (c == ',' && depth > 0 && open[depth - 1].object && ++open[depth - 1].commas >= kMaxJsonMembers) {
            return "an object with more than " + std::to_string(kMaxJsonMembers) + " members";
        }
    }
    return std::nullopt;
}

bool IsValidUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

} // namespace eng
