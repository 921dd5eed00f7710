/*
 * Draws a frame of a scene into an off-screen image and copies that image to the window or to
 * memory. RenderFrame hands this object to the scene's render pipeline as its context, and the
 * drawing for a camera happens in BeginCamera, DrawStage, ExecuteCommandBuffer and EndCamera.
 * BeginCamera sets target_ and view_, which the other three work on until EndCamera puts the
 * camera's image into the frame and clears target_. To save work, the opaque stage may put back
 * images kept from an earlier frame, whole or around a changed rectangle. It records which of
 * these happened in flags, and the outline blit reads them to decide whether kept edges can serve.
 */
#include "backend/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <variant>

#include "backend/Shaders.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"

namespace eng {
namespace {

// A target used in a frame ends that frame with a count of 1, so one last used in frame 10 reaches
// 121 at the end of frame 130 and is freed there.
constexpr int kIdleFramesBeforeFree = 120;
const Vec4 kWholeSource{0, 0, 1, 1};

} // namespace

// Needs the GL context to be current still, as do the programs among the members, which are
// destroyed after this body.
GlRenderer::~GlRenderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (frameFbo_) glDeleteFramebuffers(1, &frameFbo_);
    if (frameTexture_) glDeleteTextures(1, &frameTexture_);
}

bool GlRenderer::Init(const std::string& fontPath) {
    DetectFormats();
    const std::string head = shaders::kFullScreenFragmentHead;
    const std::string edge = head + shaders::kOutlintEdge;
    bool ok = copy_.program.Build("Copy", shaders::kFullScreenVertex, head + shaders::kCopyFragment);
    auto outlint = std::make_unique<BlitProgram>();
    // The build stands to the left of the && here and below, so every program is built and its
    // errors are logged even when an earlier one failed.
    ok = outlint->program.Build(kOutlintShader, shaders::kFullScreenVertex, edge + shaders::kOutlintFragment) && ok;
    ok = outlintEdges_.Build("Outlint edges", shaders::kFullScreenVertex, edge + shaders::kOutlintEdgeFragment) && ok;
    ok = outlintFromEdges_.Build("Outlint from edges", shaders::kFullScreenVertex,
                                 head + shaders::kOutlintApplyFragment) && ok;
    // The look of the outline volume's defaults, for a material nobody set.
    outlint->defaults.SetColor("_OutlintColor", Color{1, 1, 1, 1});
    outlint->defaults.SetFloat("_Scale", 1);
    outlint->defaults.SetFloat("_DepthThreshold", 0.2f);
    outlint->defaults.SetFloat("_NormalThreshold", 0.4f);
    outlint->defaults.SetFloat("_DepthNormalThreshold", 0.5f);
    outlint->defaults.SetFloat("_DepthNormalThresholdScale", 7);
    // The plain pointer stays good after the move into the map: the object lives on the heap and
    // only its owner changes.
    outlint_ = outlint.get();
    blitPrograms_[kOutlintShader] = std::move(outlint);
    ok = scene_.Init() && ok;
    ok = particles_.Init() && ok;
    ok = ui_.Init(fontPath) && ok;
    // Holds no attributes; the core profile refuses to draw without a bound vertex array, and the
    // full-screen vertex shader is drawn without vertex data.
    glGenVertexArrays(1, &emptyVao_);
    return ok;
}

// insert reports true only for a message not yet in the set, so an error repeated each frame is
// logged once until ForgetWorld empties the set.
void GlRenderer::ReportOnce(const std::string& message) {
    if (reported_.insert(message).second) Log::Error(message);
}

// A new game world brings a new resource store and restarts game time.
void GlRenderer::ForgetWorld() {
    textures_.Clear();
    particles_.Clear();
    reported_.clear();
}

// Targets are found by size alone, so cameras of equal size share one. The returned reference
// survives growth of the list, because the list holds pointers to the targets.
SceneTarget& GlRenderer::CameraTarget(int width, int height) {
    for (auto& [target, idle] : cameraTargets_)
        if (target->width == width && target->height == height) {
            idle = 0;
            return *target;
        }
    cameraTargets_.emplace_back(std::make_unique<SceneTarget>(width, height), 0);
    return *cameraTargets_.back().first;
}

void GlRenderer::RenderFrame(Scene& scene, int width, int height) {
    // The address alone would miss a new scene placed where the old one was; a frame count that
    // falls, say from 500 to 0, shows that case too.
    if (&scene != currentScene_ || Time::frameCount < lastFrameCount_) ForgetWorld();
    currentScene_ = &scene;
    lastFrameCount_ = Time::frameCount;
    stats_ = {};

    if (width != frameWidth_ || height != frameHeight_) {
        if (frameFbo_) glDeleteFramebuffers(1, &frameFbo_);
        if (frameTexture_) glDeleteTextures(1, &frameTexture_);
        frameWidth_ = width;
        frameHeight_ = height;
        // In the cameras' format: their images go in and come out as copies of texels.
        frameTexture_ = MakeTexture(width, height, SceneTarget::kColorFormat, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
        glGenFramebuffers(1, &frameFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
    }
    // Clearing to black fixes what is seen wherever no camera's rectangle covers the frame.
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glViewport(0, 0, width, height);
    const float black[] = {0, 0, 0, 1};
    glClearBufferfv(GL_COLOR, 0, black);

    ui_.BeginFrame(scene);
    // Particles advance once a frame, before the pipeline runs; the transparent stage then draws
    // them for each camera without moving them on.
    particles_.Simulate(scene);
    scene.System<RenderPipeline>().Render(*this);

    // The cameras bind framebuffers of their own, so the frame image is bound again before the
    // overlay goes on top of their images.
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    ui_.DrawOverlay(width, height, stats_);

    pool_.Trim(kIdleFramesBeforeFree);
    // Ageing comes after the cameras have drawn; CameraTarget has set the count of those in use
    // back to 0.
    for (auto& entry : cameraTargets_) ++entry.second;
    std::erase_if(cameraTargets_, [](const auto& entry) { return entry.second > kIdleFramesBeforeFree; });
    scene_.EndFrame();
}

void GlRenderer::BeginCamera(const RenderingData& data) {
    Camera& camera = *data.cameraData.camera;
    const RenderTextureDescriptor& desc = data.cameraData.cameraTargetDescriptor;
    ++stats_.cameras;
    view_ = {&camera, camera.ViewMatrix(), camera.ProjectionMatrix(), desc.width, desc.height};
    Rect rect = camera.PixelRect();
    // Only the corner of the rectangle is rounded here; its width and height come from the target
    // descriptor, so that the copy in EndCamera matches the target's size.
    viewX_ = static_cast<int>(std::lround(rect.x));
    viewY_ = static_cast<int>(std::lround(rect.y));
    target_ = &CameraTarget(desc.width, desc.height);

    // Only a plain background makes the opaque images depend on the stage's inputs alone.
    // Otherwise the camera starts from what earlier cameras drew, which those inputs do not
    // describe.
    opaquesKeepable_ = camera.clearFlags == CameraClear::SolidColor;
    opaquesDone_ = false;
    opaquesPutBack_ = false;
    opaquesInPart_ = false;
    if (camera.clearFlags == CameraClear::SolidColor) {
        const Color& c = camera.backgroundColor;
        const float color[] = {c.r, c.g, c.b, c.a};
        glBindFramebuffer(GL_FRAMEBUFFER, target_->sceneFbo);
        glClearBufferfv(GL_COLOR, 0, color);
    } else {
        // Drawing over what the cameras before this one left: start from that part of the frame.
        CopyTexels(frameFbo_, viewX_, viewY_, desc.width, desc.height, target_->colorFbo, 0, 0);
        CountBlit();
    }
    // Bound again because the copy above leaves colorFbo bound, which would take the clears meant
    // for the normals and depth.
    glBindFramebuffer(GL_FRAMEBUFFER, target_->sceneFbo);
    const float flat[] = {0.5f, 0.5f, 0.5f, 0}; // the encoding of "no surface"
    glClearBufferfv(GL_COLOR, 1, flat);
    // A depth clear obeys the depth mask; with writes left off by an earlier draw it would do
    // nothing and old depth would remain.
    glDepthMask(GL_TRUE);
    const float farDepth = 1;
    glClearBufferfv(GL_DEPTH, 0, &farDepth);

    scene_.Collect(*currentScene_, view_);
}

void GlRenderer::DrawStage(RenderStage stage, const RenderingData&) {
    switch (stage) {
    case RenderStage::Shadows:
        scene_.DrawShadows(stats_);
        break;
    case RenderStage::Opaques: {
        glBindFramebuffer(GL_FRAMEBUFFER, target_->sceneFbo);
        glViewport(0, 0, view_.width, view_.height);
        // Set before drawing, so that command buffers run after this stage no longer turn
        // opaquesKeepable_ off.
        opaquesDone_ = true;
        // Over a plain background and with no pass before it, the stage draws what its inputs
        // say; the same inputs as before put back the images they drew.
        if (!opaquesKeepable_) {
            scene_.DrawOpaques(view_, stats_);
            break;
        }
        const Color& background = view_.camera->backgroundColor;
        const std::vector<uint32_t>& inputs = scene_.OpaqueInputs(view_, background);
        if (target_->PutBackOpaques(inputs)) {
            // Nothing is drawn on this path, so the GL state of the opaque stage is set explicitly
            // for what follows.
            SceneDrawer::OpaqueState();
            scene_.RememberOpaques(inputs);
            ++stats_.opaquesKept;
            opaquesPutBack_ = true;
            break;
        }
        // Where only some things moved, the images of before are put back and drawn again
        // where they moved and where their shadows fell.
        PixelRect changed;
        // Kept() is tested first because ChangedSince takes what it points to. The call also fills
        // in the rectangle that the next lines put back around and draw within.
        if (target_->Kept() && scene_.ChangedSince(*target_->Kept(), view_, changed)) {
            target_->PutBackAround(changed.x0, changed.y0, changed.x1, changed.y1);
            scene_.DrawOpaquesWithin(view_, changed, stats_);
            ++stats_.opaquesInPart;
            opaquesInPart_ = true;
            // Remembered for the outline pass, which then looks for edges again only in and near
            // this rectangle.
            opaquesDrawnIn_ = changed;
        } else {
            scene_.DrawOpaques(view_, stats_);
        }
        // Reached after a full or a partial draw, once the images are complete, so that a later
        // frame can compare its inputs with these. The put-back path and the path for cameras
        // whose images cannot be kept leave before this.
        target_->DrewOpaques(inputs);
        scene_.RememberOpaques(inputs);
        break;
    }
    case RenderStage::Transparents: {
        glBindFramebuffer(GL_FRAMEBUFFER, target_->sceneFbo);
        glViewport(0, 0, view_.width, view_.height);
        // The normals are masked off, so transparent things, world canvases and particles leave
        // them as the opaque stage drew them, for the full-screen passes that read them.
        const GLenum colorOnly[] = {GL_COLOR_ATTACHMENT0, GL_NONE};
        glDrawBuffers(2, colorOnly);
        scene_.DrawTransparents(view_, stats_);
        ui_.DrawWorld(view_, stats_, false);
        particles_.Draw(view_, stats_);
        // The choice of draw buffers belongs to the framebuffer and lasts beyond this stage;
        // without setting it back, the next camera's clear of the normals would have no effect.
        const GLenum both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, both);
        break;
    }
    }
}

void GlRenderer::EndCamera(const RenderingData&) {
    // After the full-screen passes, so that no outline runs across what stands over the scene.
    glBindFramebuffer(GL_FRAMEBUFFER, target_->colorFbo);
    glViewport(0, 0, view_.width, view_.height);
    ui_.DrawWorld(view_, stats_, true);
    // The names go together with the textures behind them, so a temporary target that a pass did
    // not release cannot be found by the next camera.
    temporaries_.clear();
    pool_.GiveBackAll();
    CopyTexels(target_->colorFbo, 0, 0, view_.width, view_.height, frameFbo_, viewX_, viewY_);
    CountBlit();
    // A null target makes ExecuteCommandBuffer refuse work between cameras and keeps Blit from
    // reading camera textures.
    target_ = nullptr;
}

// Turns an identifier into the texture, framebuffer, size and format behind it. It needs a camera
// in progress, which ExecuteCommandBuffer checks first. On false, `out` is untouched and the
// caller skips the blit.
bool GlRenderer::Resolve(const RenderTargetIdentifier& id, Target& out) {
    if (id.type == BuiltinRenderTextureType::CameraTarget) {
        out = {target_->color, target_->colorFbo, target_->width, target_->height, SceneTarget::kColorFormat};
        return true;
    }
    auto it = temporaries_.find(id.nameId);
    if (it == temporaries_.end()) {
        ReportOnce("no temporary render target '" + PropertyName(id.nameId) + "' for this camera");
        return false;
    }
    const RenderTexture& t = *it->second;
    out = {t.texture, t.fbo, t.descriptor.width, t.descriptor.height, InternalFormatOf(t.descriptor.colorFormat)};
    return true;
}

void GlRenderer::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    if (!target_) {
        ReportOnce("command buffer '" + buffer.name + "' executed outside a camera");
        return;
    }
    // Commands run before the opaque stage may change the images it starts from, and its inputs do
    // not show that, so the stage is drawn in full for this camera.
    if (!opaquesDone_) opaquesKeepable_ = false;
    for (const RenderCommand& command : buffer.Commands()) {
        if (auto* get = std::get_if<GetTemporaryRTCommand>(&command)) {
            RenderTextureDescriptor desc = get->descriptor;
            if (desc.width <= 0 || desc.height <= 0) {
                ReportOnce("temporary render target '" + PropertyName(get->nameId) + "' has no size");
                continue;
            }
            // A name asked for twice gives its first texture back; otherwise that texture would
            // stay taken until the camera ends.
            if (auto it = temporaries_.find(get->nameId); it != temporaries_.end()) pool_.GiveBack(it->second);
            temporaries_[get->nameId] = pool_.Take(desc, get->filter);
        } else if (auto* release = std::get_if<ReleaseTemporaryRTCommand>(&command)) {
            if (auto it = temporaries_.find(release->nameId); it != temporaries_.end()) {
                pool_.GiveBack(it->second);
                temporaries_.erase(it);
            }
        } else if (auto* blit = std::get_if<BlitCommand>(&command)) {
            Target source, destination;
            if (!Resolve(blit->source, source) || !Resolve(blit->destination, destination)) continue;
            // Reading a texture while drawing into it is undefined in GL, so such a blit is
            // dropped.
            if (source.texture == destination.texture) {
                ReportOnce("a blit cannot read and write the same target");
                continue;
            }
            // Without a material, or with a shader name not in the table, the blit is a plain
            // copy. A known shader has one pass, so a pass number above 0 skips the blit
            // altogether.
            const BlitProgram* program = &copy_;
            if (blit->material) {
                auto it = blitPrograms_.find(blit->material->shader);
                if (it == blitPrograms_.end()) {
                    ReportOnce("no shader '" + blit->material->shader + "' to blit with; copying instead");
                } else if (blit->pass > 0) {
                    ReportOnce("shader '" + blit->material->shader + "' has no pass " + std::to_string(blit->pass));
                    continue;
                } else {
                    program = it->second.get();
                }
            }
            // Kept edges have the camera's size. With a 1280x720 view, an outline blit from a
            // 640x360 source takes the ordinary whole pass instead.
            auto cameraSized = [this](const Target& t) { return t.width == view_.width && t.height == view_.height; };
            // Texels can be moved directly only when size and format agree; a difference in either
            // goes through the copy program, which scales and converts as it draws.
            if (program == &copy_ && source.width == destination.width && source.height == destination.height &&
                source.format == destination.format)
                CopyTexels(source.fbo, 0, 0, source.width, source.height, destination.fbo, 0, 0);
            else if (program == outlint_ && (opaquesPutBack_ || opaquesInPart_) && cameraSized(source) &&
                     cameraSized(destination))
                OutlintFromKeptEdges(source, destination, blit->material);
            else
                Blit(source.texture, source.width, source.height, kWholeSource, destination.fbo, 0, 0,
                     destination.width, destination.height, program->program, &program->defaults,
                     program == &copy_ ? nullptr : blit->material);
            CountBlit();
        }
    }
}

// Leaves the framebuffer, the viewport and the disabled depth test, blending and culling as set
// here, so whoever draws next sets its own state.
void GlRenderer::Blit(GLuint source, int sourceWidth, int sourceHeight, const Vec4& sourceRect, GLuint fbo, int x,
                      int y, int width, int height, const GlProgram& p, const MaterialPropertyBlock* defaults,
                      const Material* material) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(x, y, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    p.Use();
    p.SetVec4("uSourceRect", sourceRect);
    p.SetVec4("uViewport", Vec4(x, y, width, height));
    p.SetInt("_MainTex", 0);
    // The size of one texel and then the size in texels: an 800x500 source gives (0.00125, 0.002,
    // 800, 500).
    p.SetVec4("_MainTex_TexelSize", Vec4(1.0f / static_cast<float>(sourceWidth), 1.0f / static_cast<float>(sourceHeight),
                                         static_cast<float>(sourceWidth), static_cast<float>(sourceHeight)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    if (material && target_) {
        // Units 2 and 3 are for the camera's depth and normals, beside the source on 0;
        // OutlintFromKeptEdges puts its edge image on 4 so that these bindings do not replace it.
        p.SetInt("_CameraDepthTexture", 2);
        p.SetInt("_CameraNormalsTexture", 3);
        p.SetMat4("_InverseProjection", glm::inverse(view_.projection));
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, target_->depth);
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, target_->normals);
        glActiveTexture(GL_TEXTURE0);
        // Defaults go first and the material's values over them. Uniforms keep their values
        // between draws, so without the defaults a value from an earlier material would show
        // through.
        if (defaults) p.SetProperties(*defaults);
        p.SetProperties(*material);
    }
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// The edges depend on the depth and normals (the kept ones while the opaque images are put back),
// the projection, the image's size and the pass's settings; while these stay the same they are
// found once into the target's edge image, and each frame draws the outline from it: two texel
// reads a pixel instead of eleven, and the same image to the bit as the whole pass. A frame drawn
// again in part finds them again only in its rectangle.
void GlRenderer::OutlintFromKeptEdges(const Target& source, const Target& destination, const Material* material) {
    // The key under which edges are kept: 2 floats of size, 16 of matrix, then 6 for each property
    // that is not a texture. The six defaults alone make 54. Colours count too, so a changed
    // outline colour also has the edges found again.
    std::vector<float> look{static_cast<float>(source.width), static_cast<float>(source.height)};
    const Mat4 inverse = glm::inverse(view_.projection);
    look.insert(look.end(), glm::value_ptr(inverse), glm::value_ptr(inverse) + 16);
    for (const PropertySet* set : {static_cast<const PropertySet*>(&outlint_->defaults),
                                   static_cast<const PropertySet*>(material)}) {
        if (!set) continue;
        for (const ShaderPropertyValue& p : set->Properties())
            if (p.kind != PropertyKind::Texture)
                look.insert(look.end(), {static_cast<float>(p.id), p.value, p.vector.x, p.vector.y, p.vector.z, p.vector.w});
    }
    if (target_->EdgesFound(look)) {
        ++stats_.edgesKept;
    } else {
        const GLuint edges = target_->EdgesFbo();
        // Without a framebuffer for the edges, the whole outline pass is drawn straight into the
        // destination.
        if (!edges) {
            Blit(source.texture, source.width, source.height, kWholeSource, destination.fbo, 0, 0, destination.width,
                 destination.height, outlint_->program, &outlint_->defaults, material);
            return;
        }
        // Drawn again in part, the depth and normals are those the edges were found in outside the
        // rectangle, and so are the edges but for the pixels the edge function reaches from it.
        const bool inPart = opaquesInPart_ && target_->EdgesFoundBefore(look);
        if (inPart) {
            const PropertySet& withScale =
                material && material->HasFloat("_Scale") ? *material : static_cast<const PropertySet&>(outlint_->defaults);
            // How many pixels beyond the rectangle an edge can change: half the scale rounded up,
            // plus one. A scale of 1 gives 2, a scale of 3 gives 3, and a negative scale counts as
            // 0 and gives 1.
            const int reach = static_cast<int>(std::ceil(std::max(withScale.GetFloat("_Scale"), 0.0f) * 0.5f)) + 1;
            // With a reach of 2, columns 100 to 200 become 98 to 202. Clamping keeps the rectangle
            // inside the image; x1 and y1 lie one past its last pixel, so the differences below
            // are its size.
            const int x0 = std::max(opaquesDrawnIn_.x0 - reach, 0), y0 = std::max(opaquesDrawnIn_.y0 - reach, 0);
            const int x1 = std::min(opaquesDrawnIn_.x1 + reach, view_.width);
            const int y1 = std::min(opaquesDrawnIn_.y1 + reach, view_.height);
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, x1 - x0, y1 - y0);
            ++stats_.edgesInPart;
        }
        // The viewport still spans the whole image, so positions come out as in a full pass; the
        // scissor only limits which pixels are written and the others keep their earlier edges.
        Blit(source.texture, source.width, source.height, kWholeSource, edges, 0, 0, view_.width, view_.height,
             outlintEdges_, &outlint_->defaults, material);
        // Turned off at once, because a scissor left on would also clip later draws, clears and
        // framebuffer copies.
        if (inPart) glDisable(GL_SCISSOR_TEST);
        CountBlit();
        // Recorded only after the edges are drawn, so that the key describes what the image holds;
        // `look` is moved from and not used again.
        target_->FoundEdges(std::move(look));
    }
    outlintFromEdges_.Use();
    // Blit does not set this sampler, so it is set here, after Use. The value stays with the
    // program when Blit calls Use again.
    outlintFromEdges_.SetInt("_Edges", 4);
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_2D, target_->Edges());
    glActiveTexture(GL_TEXTURE0);
    Blit(source.texture, source.width, source.height, kWholeSource, destination.fbo, 0, 0, destination.width,
         destination.height, outlintFromEdges_, &outlint_->defaults, material);
}

// Works on colour only and leaves `to` bound for reading and drawing. A 400x300 camera image at
// corner (400, 0) is copied from (0, 0)-(400, 300) to (400, 0)-(800, 300).
void GlRenderer::CopyTexels(GLuint from, int x, int y, int width, int height, GLuint to, int toX, int toY) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(x, y, x + width, y + height, toX, toY, toX + width, toY + height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to);
}

// A blit counts as a draw call too, even where the driver only copied texels.
void GlRenderer::CountBlit() {
    ++stats_.drawCalls;
    ++stats_.blits;
}

void GlRenderer::PresentFrame(int drawableWidth, int drawableHeight) {
    // Before the first frame there is no image, and the window is left as it is.
    if (!frameTexture_) return;
    // Desktop GL copies between any colour formats of one size; GLES cannot copy into a window
    // whose pixels are multisampled, as a browser's canvas may be.
    if (!GlProgram::IsEs() && drawableWidth == frameWidth_ && drawableHeight == frameHeight_) {
        CopyTexels(frameFbo_, 0, 0, frameWidth_, frameHeight_, 0, 0, 0);
        return;
    }
    // The drawn copy also stretches the frame when the window's size differs from it. No material
    // is given, so only the frame texture is read.
    Blit(frameTexture_, frameWidth_, frameHeight_, kWholeSource, 0, 0, 0, drawableWidth, drawableHeight, copy_.program,
         nullptr, nullptr);
}

void GlRenderer::ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
    width = frameWidth_;
    height = frameHeight_;
    // Four bytes a pixel: 640x360 takes 921600. Before the first frame both sizes are 0 and the
    // result is empty.
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    if (!frameFbo_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    // Rows are written without padding, which the size computed above relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

} // namespace eng
