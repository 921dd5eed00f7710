#pragma once
// A text label. With richText set, <color=#RRGGBB>...</color> tags colour parts of the text.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace eng {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    // Labels do not catch presses unless asked: one over the lot would swallow the swipes.
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    // The text as shown, without tags.
    std::string PlainText() const { return richText ? StripRichText(text) : text; }
    // The coloured runs to draw, in DrawColor() terms.
    std::vector<TextRun> Runs() const {
        if (!richText) return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, DrawColor()}};
        return ParseRichText(text, DrawColor());
    }
};

} // namespace eng
