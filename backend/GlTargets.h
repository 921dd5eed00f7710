#pragma once
// Off-screen images: textures with their framebuffers, the camera's scene target (colour,
// normals, depth) and a pool of temporary targets handed out by description.
#include "backend/GlApi.h"

#include <cstdint>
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

// What a camera draws into: colour, view-space normals and a depth texture that passes may read.
// The colour has 8 bits a channel: every pass writes colours of 0..1 and the frame keeps 8 bits,
// and an image of the frame's format is copied into it by moving texels, not by shading pixels.
struct SceneTarget {
    static constexpr GLenum kColorFormat = GL_RGBA8;

    int width = 0, height = 0;
    GLuint color = 0, normals = 0, depth = 0;
    GLuint sceneFbo = 0; // colour + normals + depth
    GLuint colorFbo = 0; // colour alone, the target of blits into the camera image

    SceneTarget(int width, int height);
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // The opaque stage's colour, normals and depth are kept after each drawing of the stage with
    // the inputs (the drawer's words) they were drawn from. True when `inputs` are those: the
    // images were put back and the stage need not be drawn.
    bool PutBackOpaques(const std::vector<uint32_t>& inputs);
    // The inputs of the images kept; null while none are.
    const std::vector<uint32_t>* Kept() const { return holding_ ? &kept_ : nullptr; }
    // Puts the kept images back around pixels [x0, x1) x [y0, y1), which keep what they hold (the
    // cleared images, to be drawn again); leaves the scene framebuffer bound.
    void PutBackAround(int x0, int y0, int x1, int y1);
    // After the stage was drawn from `inputs`; leaves the scene framebuffer bound.
    void DrewOpaques(const std::vector<uint32_t>& inputs);

    // The outline's edges found in the kept depth and normals: 1 on an edge. `look` is what else
    // they were found with (the edge pass's settings); Found is true while the kept images and the
    // look stay those of the last FoundEdges.
    bool EdgesFound(const std::vector<float>& look) const { return edgesFound_ && look == edgesLook_; }
    // After a drawing: whether the edges held were found, with `look`, in the images kept before it
    // (outside a rectangle drawn again in part they still are the edges of the images).
    bool EdgesFoundBefore(const std::vector<float>& look) const { return edgesBefore_ && look == edgesLook_; }
    GLuint Edges() const { return edges_; }
    // The framebuffer that draws into the edges, made on first use; 0 when it cannot be drawn into.
    GLuint EdgesFbo();
    void FoundEdges(std::vector<float> look);

private:
    void Copy(GLuint from, GLuint to, int x0, int y0, int x1, int y1);
    GLuint keptColor_ = 0, keptNormals_ = 0, keptDepth_ = 0, keptFbo_ = 0;
    std::vector<uint32_t> kept_;
    bool holding_ = false;
    bool keepable_ = false; // the kept images could be made
    GLuint edges_ = 0, edgesFbo_ = 0;
    std::vector<float> edgesLook_;
    bool edgesFound_ = false;
    bool edgesBefore_ = false; // edgesFound_ as it was before the last drawing
    bool edgesDrawable_ = false;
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
