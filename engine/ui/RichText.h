#pragma once
// The rich-text colour tag of text labels: "Avoid the <color=#FDFD00>Grandma!</color>".
// Tags nest; a tag that does not parse is kept as literal text, the way it would show on screen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct TextRun {
    std::string text;
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits text into runs of one colour. Untagged text takes baseColor; a tag gives its RGB (and its
// alpha when written as #RRGGBBAA) times the alpha of baseColor, so fading a label fades every run.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);

// The text without its colour tags.
std::string StripRichText(std::string_view text);

// Reads "#RRGGBB" or "#RRGGBBAA"; false when it is neither.
bool ParseHexColor(std::string_view hex, Color& out);

} // namespace eng
