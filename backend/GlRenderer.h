#pragma once
// The render context of the GL backend. A frame: every camera of the scene, by depth, draws into
// an off-screen scene target (colour, normals, depth) through the scene's render pipeline, whose
// passes may take temporary targets and blit through material passes; the world-space canvases
// drawn over the scene follow, the camera's image is then put into the frame image at its pixel
// rectangle, and the overlay canvases go on top. Present
// copies the frame image to the window.
#include "backend/GlApi.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/CameraView.h"
#include "backend/GlProgram.h"
#include "backend/GlTargets.h"
#include "backend/ParticleRenderer.h"
#include "backend/RenderStats.h"
#include "backend/SceneDrawer.h"
#include "backend/TextureCache.h"
#include "backend/UiRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPass.h"

namespace eng {

class Scene;

class GlRenderer : public ScriptableRenderContext {
public:
    GlRenderer() : scene_(textures_), ui_(textures_) {}
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() override;

    // Needs a current GL context; false (with errors logged) when a program does not build.
    bool Init(const std::string& fontPath);
    // Draws a frame of width x height pixels.
    void RenderFrame(Scene& scene, int width, int height);
    // Copies the frame image into the window's framebuffer.
    void PresentFrame(int drawableWidth, int drawableHeight);
    // The frame image, RGBA rows from the bottom.
    void ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba);

    const RenderStats& Stats() const { return stats_; }
    SceneLighting& Lighting() { return scene_.lighting; }

    void ExecuteCommandBuffer(const CommandBuffer& buffer) override;
    void BeginCamera(const RenderingData& renderingData) override;
    void DrawStage(RenderStage stage, const RenderingData& renderingData) override;
    void EndCamera(const RenderingData& renderingData) override;

    // The name of the outline shader that blits through materials can use.
    static constexpr const char* kOutlintShader = "Outlint";

private:
    struct Target {
        GLuint texture = 0;
        GLuint fbo = 0;
        int width = 0, height = 0;
        GLenum format = 0; // internal format of the colour
    };
    struct BlitProgram {
        GlProgram program;
        MaterialPropertyBlock defaults;
    };

    void ForgetWorld();
    SceneTarget& CameraTarget(int width, int height);
    bool Resolve(const RenderTargetIdentifier& id, Target& out);
    // Draws the source through the program into the framebuffer's rectangle; with a material, the
    // camera's depth and normals and the defaults under the material's own values.
    void Blit(GLuint source, int sourceWidth, int sourceHeight, const Vec4& sourceRect, GLuint fbo, int x, int y,
              int width, int height, const GlProgram& program, const MaterialPropertyBlock* defaults,
              const Material* material);
    // The outline pass of the camera's size drawn from the edges of the kept depth and normals,
    // where they are put back whole or drawn again in part.
    void OutlintFromKeptEdges(const Target& source, const Target& destination, const Material* material);
    // A plain copy of a rectangle between framebuffers of one colour format: the driver moves the
    // texels instead of shading every pixel.
    static void CopyTexels(GLuint from, int x, int y, int width, int height, GLuint to, int toX, int toY);
    void CountBlit();
    void ReportOnce(const std::string& message);

    TextureCache textures_;
    SceneDrawer scene_;
    ParticleRenderer particles_;
    UiRenderer ui_;
    BlitProgram copy_;
    std::unordered_map<std::string, std::unique_ptr<BlitProgram>> blitPrograms_;
    const BlitProgram* outlint_ = nullptr;   // of blitPrograms_
    GlProgram outlintEdges_, outlintFromEdges_; // its two halves, for edges kept from frame to frame
    GLuint emptyVao_ = 0;

    GLuint frameTexture_ = 0, frameFbo_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;

    std::vector<std::pair<std::unique_ptr<SceneTarget>, int>> cameraTargets_; // with frames unused
    RenderTexturePool pool_;
    std::unordered_map<int, RenderTexture*> temporaries_; // of the camera being drawn

    Scene* currentScene_ = nullptr;
    long lastFrameCount_ = -1;
    SceneTarget* target_ = nullptr;
    bool opaquesKeepable_ = false; // the camera's opaque stage may be put back from before
    bool opaquesDone_ = false;
    bool opaquesPutBack_ = false; // in this camera: its depth and normals are the kept ones
    bool opaquesInPart_ = false;  // or those kept before, but inside opaquesDrawnIn_
    PixelRect opaquesDrawnIn_;
    CameraView view_;
    int viewX_ = 0, viewY_ = 0;
    RenderStats stats_;
    std::unordered_set<std::string> reported_;
};

} // namespace eng
