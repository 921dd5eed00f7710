#pragma once
// Glyphs of one font face rasterised with FreeType on first use, at the pixel size asked for, and
// packed into one coverage texture. When the texture fills up it is emptied at the start of the
// next frame and refilled with what is drawn then.
#include "backend/GlApi.h"
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <unordered_map>

namespace eng {

class GlyphAtlas {
public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // v0 at the glyph's top row
        int width = 0, height = 0;            // pixels
        int left = 0, top = 0;                // from the pen position to the bitmap's top-left, y up
        float advance = 0;                    // pixels
    };
    struct Metrics {
        float ascender = 0, descender = 0, lineHeight = 0; // pixels; descender is negative
    };

    GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // Loads the face; false (with an error) when the file cannot be read.
    bool Init(const std::string& fontPath);
    bool Ready() const { return face_ != nullptr; }
    // Null when the glyph does not fit this frame.
    const Glyph* Get(uint32_t codepoint, int pixelSize);
    Metrics MetricsAt(int pixelSize);
    GLuint Texture() const { return texture_; }
    void BeginFrame();

    static constexpr int kSize = 1024;

private:
    bool SetSize(int pixelSize);
    void Reset();

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int currentSize_ = 0;
    GLuint texture_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    bool full_ = false;
};

// Decodes UTF-8; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

} // namespace eng
