#pragma once
// GL textures of the sprites that materials and images name by resource path. A path with no
// sprite is reported once and then drawn without a texture; a sprite without pixels has none.
#include "backend/GlApi.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace eng {

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // 0 when the path names no sprite with pixels.
    GLuint Get(const std::string& path);
    // Which upload of the path's texture Get last made: a replaced sprite goes into the same GL
    // texture with a new number. 0 before the first.
    uint64_t Upload(const std::string& path) const;
    // One opaque white texel: what an untextured draw samples.
    GLuint White();
    // Forgets every path (a new game world has a new resource store).
    void Clear();

private:
    struct Entry {
        GLuint texture = 0;
        const uint8_t* pixels = nullptr; // tells a replaced sprite from the one uploaded
        int width = 0, height = 0;
        uint64_t upload = 0;
    };
    std::unordered_map<std::string, Entry> textures_;
    uint64_t uploads_ = 0;
    std::unordered_set<std::string> missing_;
    GLuint white_ = 0;
};

} // namespace eng
