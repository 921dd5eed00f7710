/*
 * Creates OpenGL textures and framebuffers for drawing off screen and keeps them for reuse.
 * DetectFormats has to run first with a context current, since until then HDR requests get 8-bit
 * storage. SceneTarget holds the live images and, once DrewOpaques has run, a second set copied
 * from them; PutBackOpaques and PutBackAround copy that set back, and the next DrewOpaques marks
 * the found edges stale. The pool's Take hands out a matching idle target or makes one, GiveBack
 * and GiveBackAll release it for the next taker, and Trim deletes those left idle too long.
 */
#include "backend/GlTargets.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {
namespace {

GLenum g_hdrFormat = GL_RGBA8;

void ExternalFormat(GLenum internalFormat, GLenum& format, GLenum& type) {
    format = GL_RGBA;
    type = internalFormat == GL_RGBA16F ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE;
}

// Leaves framebuffer 0 bound whatever the result, so a caller that goes on drawing has to bind its
// own target again.
bool Complete(GLuint fbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

} // namespace

GLuint MakeTexture(int width, int height, GLenum internalFormat, GLenum format, GLenum type, GLenum filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, type, nullptr);
    // Only level 0 is allocated, so the filter must be one without mipmaps; with GL's default
    // minifying filter the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Asks the driver by trial: a 4 x 4 half-float texture is attached to a framebuffer, the
// completeness check picks the format, and both objects are deleted again.
void DetectFormats() {
    GLuint texture = MakeTexture(4, 4, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, GL_NEAREST);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    g_hdrFormat = Complete(fbo) ? GL_RGBA16F : GL_RGBA8;
    if (g_hdrFormat == GL_RGBA8) Log::Warning("half-float targets unsupported; HDR targets use 8 bits");
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &texture);
}

GLenum InternalFormatOf(RenderTextureFormat format) {
    return format == RenderTextureFormat::DefaultHDR ? g_hdrFormat : GL_RGBA8;
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& desc, FilterMode filterMode)
    : descriptor(desc), filter(filterMode) {
    GLenum internalFormat = InternalFormatOf(desc.colorFormat), format, type;
    ExternalFormat(internalFormat, format, type);
    texture = MakeTexture(desc.width, desc.height, internalFormat, format, type,
                          filterMode == FilterMode::Bilinear ? GL_LINEAR : GL_NEAREST);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Any positive bit count gets 24-bit depth. With zero bits `depth` stays 0, which the
    // destructor tests.
    if (desc.depthBufferBits > 0) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, desc.width, desc.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    if (!Complete(fbo)) Log::Error("temporary render target cannot be drawn into");
}

RenderTexture::~RenderTexture() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &texture);
    if (depth) glDeleteRenderbuffers(1, &depth);
}

namespace {

// Colour, normals and depth of one size with the framebuffer that draws into all three.
bool MakeSceneImages(int w, int h, GLuint& color, GLuint& normals, GLuint& depth, GLuint& fbo) {
    color = MakeTexture(w, h, SceneTarget::kColorFormat, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
    normals = MakeTexture(w, h, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_NEAREST);
    depth = MakeTexture(w, h, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, normals, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    // The list of draw buffers belongs to the bound framebuffer and starts as the first attachment
    // alone; without this call the normals would not be written.
    glDrawBuffers(2, buffers);
    return Complete(fbo);
}

} // namespace

SceneTarget::SceneTarget(int w, int h) : width(w), height(h) {
    if (!MakeSceneImages(w, h, color, normals, depth, sceneFbo)) Log::Error("camera target cannot be drawn into");

    // Shares the colour texture with sceneFbo, so a blit into this framebuffer changes the scene's
    // colour and leaves normals and depth as they are.
    glGenFramebuffers(1, &colorFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, colorFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

SceneTarget::~SceneTarget() {
    glDeleteFramebuffers(1, &sceneFbo);
    glDeleteFramebuffers(1, &colorFbo);
    const GLuint textures[] = {color, normals, depth};
    glDeleteTextures(3, textures);
    // The kept images and the edges are made on first use, so a framebuffer name of 0 means that
    // there is nothing to delete.
    if (keptFbo_) {
        glDeleteFramebuffers(1, &keptFbo_);
        const GLuint kept[] = {keptColor_, keptNormals_, keptDepth_};
        glDeleteTextures(3, kept);
    }
    if (edgesFbo_) {
        glDeleteFramebuffers(1, &edgesFbo_);
        glDeleteTextures(1, &edges_);
    }
}

// Each colour image alone (a blit writes its source into every draw buffer), then the depth; a
// copy of texels, as no scissor is on.
void SceneTarget::Copy(GLuint from, GLuint to, int x0, int y0, int x1, int y1) {
    // An empty strip is dropped here, so PutBackAround can pass its four strips without testing
    // for a rectangle that touches the border.
    if (x1 <= x0 || y1 <= y0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    for (GLenum attachment : {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1}) {
        // Slot i names attachment i or nothing, the only order OpenGL ES accepts: the second round
        // passes {GL_NONE, GL_COLOR_ATTACHMENT1}.
        const GLenum only[] = {attachment == GL_COLOR_ATTACHMENT0 ? attachment : GL_NONE,
                               attachment == GL_COLOR_ATTACHMENT1 ? attachment : GL_NONE};
        glReadBuffer(attachment);
        glDrawBuffers(2, only);
        glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Depth can only be blitted with GL_NEAREST and between equal formats; both sets come from
    // MakeSceneImages, so the formats agree.
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // The loop ends with only the normals enabled. Both buffers are enabled again, or later
    // drawing into this framebuffer would lose its colour.
    const GLenum both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, both);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
}

// The inputs are compared word for word, and a single difference means that the caller must draw
// the stage and then call DrewOpaques.
bool SceneTarget::PutBackOpaques(const std::vector<uint32_t>& inputs) {
    if (!holding_ || inputs != kept_) return false;
    Copy(keptFbo_, sceneFbo, 0, 0, width, height);
    return true;
}

// Four strips that do not overlap: full width below and above, then left and right between y0 and
// y1. For 100 x 80 pixels and the rectangle [20, 60) x [30, 50) they cover 3000 + 3000 + 400 + 800
// = 7200 pixels, all but the 800 inside.
void SceneTarget::PutBackAround(int x0, int y0, int x1, int y1) {
    if (!holding_) return;
    Copy(keptFbo_, sceneFbo, 0, 0, width, y0);
    Copy(keptFbo_, sceneFbo, 0, y1, width, height);
    Copy(keptFbo_, sceneFbo, 0, y0, x0, y1);
    Copy(keptFbo_, sceneFbo, x1, y0, width, y1);
}

void SceneTarget::DrewOpaques(const std::vector<uint32_t>& inputs) {
    // Tried once: keptFbo_ is set even if the framebuffer turns out incomplete, so a failure is
    // remembered in keepable_ and not repeated at each drawing.
    if (!keptFbo_) keepable_ = MakeSceneImages(width, height, keptColor_, keptNormals_, keptDepth_, keptFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    holding_ = keepable_;
    if (!keepable_) return;
    Copy(sceneFbo, keptFbo_, 0, 0, width, height);
    kept_ = inputs;
    // The edges belonged to the images just overwritten. Their state moves to edgesBefore_ for one
    // drawing; a second drawing without FoundEdges between leaves both flags false.
    edgesBefore_ = edgesFound_;
    edgesFound_ = false;
}

// Returns the name without binding it for the caller: the first call ends with framebuffer 0
// bound, later calls change no binding.
GLuint SceneTarget::EdgesFbo() {
    if (!edgesFbo_) {
        edges_ = MakeTexture(width, height, GL_R8, GL_RED, GL_UNSIGNED_BYTE, GL_NEAREST);
        glGenFramebuffers(1, &edgesFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, edgesFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, edges_, 0);
        edgesDrawable_ = Complete(edgesFbo_);
        if (!edgesDrawable_) Log::Error("the outline's edges cannot be drawn into; found in every frame");
    }
    return edgesDrawable_ ? edgesFbo_ : 0;
}

// To be called once the edges are drawn, and after DrewOpaques, which would clear the flag again.
void SceneTarget::FoundEdges(std::vector<float> look) {
    edgesLook_ = std::move(look);
    edgesFound_ = true;
}

// Size, filter and colour format must be equal, but for depth only its presence counts: requests
// for 16 and 24 bits can share a target, as both get the same storage. A reused target still holds
// its former pixels.
RenderTexture* RenderTexturePool::Take(const RenderTextureDescriptor& d, FilterMode filter) {
    for (Entry& e : entries_) {
        const RenderTextureDescriptor& have = e.texture->descriptor;
        if (e.taken || e.texture->filter != filter || have.width != d.width || have.height != d.height ||
            have.colorFormat != d.colorFormat || (have.depthBufferBits > 0) != (d.depthBufferBits > 0))
            continue;
        e.taken = true;
        e.idle = 0;
        return e.texture.get();
    }
    // The pool owns each target through a pointer of its own, so addresses handed out earlier stay
    // valid when the vector grows.
    entries_.push_back({std::make_unique<RenderTexture>(d, filter), true, 0});
    return entries_.back().texture.get();
}

void RenderTexturePool::GiveBack(const RenderTexture* texture) {
    for (Entry& e : entries_)
        if (e.texture.get() == texture) e.taken = false;
}

void RenderTexturePool::GiveBackAll() {
    for (Entry& e : entries_) e.taken = false;
}

// Counts calls since the last Take, and targets still taken do not age. With `frames` at 2, an
// idle target reaches 1, 2, then 3, and the third call frees it.
void RenderTexturePool::Trim(int frames) {
    for (Entry& e : entries_)
        if (!e.taken) ++e.idle;
    std::erase_if(entries_, [frames](const Entry& e) { return !e.taken && e.idle > frames; });
}

} // namespace eng
