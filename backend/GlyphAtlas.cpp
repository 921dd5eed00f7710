/*
 * Turns text into code points and code points into glyph rectangles in a single texture. Get looks
 * a glyph up by size and code point, and on a miss renders it, places it at a pen that moves in
 * rows, and uploads it. When a glyph no longer fits, full_ stops further additions while glyphs
 * already stored are still served, until BeginFrame clears the atlas. Init must succeed before Get
 * or MetricsAt can give anything useful.
 */
#include "backend/GlyphAtlas.h"

#include <vector>

#include "engine/core/Log.h"

namespace eng {

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte
        // and reading resumes at the next.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte. For C3 A9, 0xC3 & 0x1F is 3, and (3
        // << 6) | 0x29 gives 0xE9.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(ok ? code : 0xFFFD);
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

bool GlyphAtlas::Init(const std::string& fontPath) {
    if (FT_Init_FreeType(&library_) != 0) {
        Log::Error("FreeType does not start; text is not drawn");
        return false;
    }
    if (FT_New_Face(library_, fontPath.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        Log::Error("cannot read the font " + fontPath + "; text is not drawn");
        return false;
    }
    glGenTextures(1, &texture_);
    Reset();
    return true;
}

// Pointers from Get and texture coordinates taken from them are void after this, which is why a
// full atlas waits for BeginFrame.
void GlyphAtlas::Reset() {
    std::vector<unsigned char> empty(static_cast<size_t>(kSize) * kSize, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glyphs_.clear();
    // The pen starts one texel in, and each glyph is followed by a one-texel gap, so that linear
    // filtering does not pick up a neighbour.
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    full_ = false;
}

void GlyphAtlas::BeginFrame() {
    if (full_) Reset();
}

bool GlyphAtlas::SetSize(int pixelSize) {
    if (!face_) return false;
    if (pixelSize != currentSize_) {
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        currentSize_ = pixelSize;
    }
    return true;
}

GlyphAtlas::Metrics GlyphAtlas::MetricsAt(int pixelSize) {
    if (!SetSize(pixelSize)) return {};
    // FreeType gives these in 1/64 pixel: 1216 becomes 19 pixels.
    const FT_Size_Metrics& m = face_->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(uint32_t codepoint, int pixelSize) {
    // The size fills the upper half of the key: code point 0x41 at 16 pixels is 0x1000000041.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (full_ || !SetSize(pixelSize) || FT_Load_Char(face_, codepoint, FT_LOAD_RENDER) != 0) return nullptr;

    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // At pen 1000 a glyph 30 wide would need 1031 of 1024 texels, so a new row starts below the
    // tallest glyph of this one.
    if (penX_ + w + 1 > kSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kSize) {
        full_ = true;
        return nullptr;
    }
    // A space has no bitmap but is stored all the same, for its advance.
    if (w > 0 && h > 0) {
        // FreeType's rows are `pitch` bytes apart, which can differ from the width, so they are
        // packed tightly to match the unpack alignment of 1.
        std::vector<unsigned char> rows(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                rows[static_cast<size_t>(y * w + x)] = bitmap.buffer[y * bitmap.pitch + x];
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, w, h, GL_RED, GL_UNSIGNED_BYTE, rows.data());
    }
    Glyph g;
    const float size = static_cast<float>(kSize);
    g.u0 = static_cast<float>(penX_) / size;
    g.v0 = static_cast<float>(penY_) / size;
    g.u1 = static_cast<float>(penX_ + w) / size;
    g.v1 = static_cast<float>(penY_ + h) / size;
    g.width = w;
    g.height = h;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    // Elements of an unordered_map stay in place when it grows, so the pointer holds until the
    // next Reset.
    return &glyphs_.emplace(key, g).first->second;
}

} // namespace eng
