/*
 * Turns sprites named by resource path into GL textures, uploaded on first use and kept until
 * Clear. Get looks the sprite up again on each call for a path not known as missing, and compares
 * it with what its entry recorded, so a replaced sprite is uploaded anew into the same texture
 * name. The calls need a current GL context, the destructor included.
 */
#include "backend/TextureCache.h"

#include "engine/resources/Resources.h"

namespace eng {

TextureCache::~TextureCache() {
    Clear();
    if (white_) glDeleteTextures(1, &white_);
}

// Leaves white_ and uploads_ alone, so upload numbers keep rising and none is given out twice.
void TextureCache::Clear() {
    for (auto& [path, entry] : textures_) glDeleteTextures(1, &entry.texture);
    textures_.clear();
    missing_.clear();
}

GLuint TextureCache::White() {
    if (!white_) {
        const uint8_t texel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

GLuint TextureCache::Get(const std::string& path) {
    if (path.empty() || missing_.count(path)) return 0;
    Sprite* sprite = Resources::Load<Sprite>(path); // reports a missing path
    if (!sprite) {
        missing_.insert(path);
        return 0;
    }
    // Four bytes per pixel: a 2 x 3 sprite must hold exactly 24. A sprite that fails this is not
    // put in missing_, so it is checked again on the next call.
    const size_t expected = static_cast<size_t>(sprite->size.x) * static_cast<size_t>(sprite->size.y) * 4;
    if (sprite->size.x <= 0 || sprite->size.y <= 0 || sprite->pixels.size() != expected) return 0;

    Entry& entry = textures_[path];
    if (entry.texture && entry.pixels == sprite->pixels.data() && entry.width == sprite->size.x &&
        entry.height == sprite->size.y)
        return entry.texture;
    if (!entry.texture) glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows run from the top, so v = 0 is the top edge of the sprite.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->size.x, sprite->size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprite->pixels.data());
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.pixels = sprite->pixels.data();
    entry.width = sprite->size.x;
    entry.height = sprite->size.y;
    entry.upload = ++uploads_;
    return entry.texture;
}

uint64_t TextureCache::Upload(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? 0 : it->second.upload;
}

} // namespace eng
