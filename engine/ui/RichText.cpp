/*
 * Splits tagged text into runs of one colour in a single scan from left to right. ParseRichText
 * keeps a stack of colours whose top applies to the text being read: an opening tag pushes, a
 * closing tag pops. StripRichText joins the runs of the same parser, so both agree on what counts
 * as a tag.
 */
#include "engine/ui/RichText.h"

namespace eng {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void Append(std::vector<TextRun>& runs, std::string_view piece, const Color& color) {
    if (piece.empty()) return;
    // Merging also rejoins a literal "<" with the text around it, so a stray bracket does not
    // split a run.
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += piece;
    else
        runs.push_back({std::string(piece), color});
}

} // namespace

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 7 && hex.size() != 9) return false;
    if (hex[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // Each pass reads two digits after the "#". Seven characters stop after i = 4 and leave alpha
    // at 1; nine go on to i = 6. "#FF8000" gives 1, 128/255, 0 and alpha 1.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        int hi = HexDigit(hex[i + 1]);
        int lo = HexDigit(hex[i + 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{baseColor};
    size_t pos = 0;
    while (pos < text.size()) {
        size_t lt = text.find('<', pos);
        if (lt == std::string_view::npos) {
            Append(runs, text.substr(pos), stack.back());
            break;
        }
        Append(runs, text.substr(pos, lt - pos), stack.back());
        std::string_view rest = text.substr(lt);
        // The base colour is never popped, so stack.back() stays valid; a closing tag with nothing
        // open falls through and becomes literal text.
        if (rest.starts_with(kClose) && stack.size() > 1) {
            stack.pop_back();
            pos = lt + kClose.size();
            continue;
        }
        if (rest.starts_with(kOpen)) {
            size_t gt = rest.find('>');
            Color tag;
            if (gt != std::string_view::npos && ParseHexColor(rest.substr(kOpen.size(), gt - kOpen.size()), tag)) {
                // Scaled by the base alpha, not by the enclosing tag's, so nested tags do not
                // multiply each other's transparency.
                tag.a *= baseColor.a;
                stack.push_back(tag);
                pos = lt + gt + 1;
                continue;
            }
        }
        // Only the bracket is taken as text and the scan resumes right after it, so a valid tag
        // inside a broken one is still found.
        Append(runs, "<", stack.back());
        pos = lt + 1;
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string plain;
    for (const TextRun& run : ParseRichText(text, Color{})) plain += run.text;
    return plain;
}

} // namespace eng
