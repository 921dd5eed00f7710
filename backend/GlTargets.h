#pragma once
// Off-screen images: textures with their framebuffers, the camera's scene target (colour,
// normals, depth) and a pool of temporary targets handed out by description.
#include "backend/GlApi.h"

#include <memory>
#include <vector>

#include "engine/render/RenderTarget.h"

namespace eng {

GLuint MakeTexture(int width, int height, GLenum internalFormat, GLenum format, GLenum type, GLenum filter);

// An image with a framebuffer that draws into it, and optionally a depth buffer of its own.
struct RenderTexture {
    RenderTextureDescriptor descriptor;
    FilterMode filter = FilterMode::Point;
    GLuint texture = 0;
    GLuint depth = 0; // renderbuffer, when the descriptor asks for depth bits
    GLuint fbo = 0;

    RenderTexture(const RenderTextureDescriptor& descriptor, FilterMode filter);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
};

// What a camera draws into: colour (HDR where possible), view-space normals and a depth texture
// that passes may read.
struct SceneTarget {
    int width = 0, height = 0;
    GLuint color = 0, normals = 0, depth = 0;
    GLuint sceneFbo = 0; // colour + normals + depth
    GLuint colorFbo = 0; // colour alone, the target of blits into the camera image

    SceneTarget(int width, int height);
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
};

// Targets are taken for one camera and all given back when it is done; targets unused for a
// while (after a resize, say) are freed.
class RenderTexturePool {
public:
    RenderTexture* Take(const RenderTextureDescriptor& descriptor, FilterMode filter);
    void GiveBack(const RenderTexture* texture);
    void GiveBackAll();
    // Frees what has not been taken for `frames` calls.
    void Trim(int frames);

private:
    struct Entry {
        std::unique_ptr<RenderTexture> texture;
        bool taken = false;
        int idle = 0;
    };
    std::vector<Entry> entries_;
};

// GL formats of the engine's colour formats; the HDR format falls back to 8 bits where the device
// cannot draw into half floats. Decided once per context by DetectFormats.
void DetectFormats();
GLenum InternalFormatOf(RenderTextureFormat format);

} // namespace eng
