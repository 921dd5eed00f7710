#pragma once
// The pieces of the scriptable render pipeline that a game extends: renderer features that
// enqueue render passes for each camera, passes that record command buffers at a pipeline event,
// and the render context that runs them. The pipeline itself (RenderPipeline.h) walks the cameras;
// a backend provides the context that draws.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTarget.h"

namespace eng {

class Camera;
class Material;
class VolumeStack;

// When a pass runs within one camera. The built-in stages sit between the events: shadows before
// AfterRenderingShadows, opaque objects before AfterRenderingOpaques, transparent objects
// (particles and world-space canvases among them) before AfterRenderingTransparents. Values in
// between order passes more finely, as in `BeforeRenderingPostProcessing + 1`.
enum class RenderPassEvent : int {
    BeforeRendering = 0,
    BeforeRenderingShadows = 50,
    AfterRenderingShadows = 100,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

inline RenderPassEvent operator+(RenderPassEvent e, int offset) {
    return static_cast<RenderPassEvent>(static_cast<int>(e) + offset);
}

// The parts of a camera's frame that the backend draws by itself.
enum class RenderStage { Shadows, Opaques, Transparents };

class ScriptableRenderer;

struct CameraData {
    Camera* camera = nullptr;
    // Size of the camera's pixel rectangle, its colour format, and its depth buffer.
    RenderTextureDescriptor cameraTargetDescriptor;
    bool postProcessEnabled = false;
    ScriptableRenderer* renderer = nullptr;
};

struct RenderingData {
    CameraData cameraData;
    // The volume stack blended for this camera.
    VolumeStack* volumeStack = nullptr;
};

// Runs what the pipeline and its passes ask for. The pipeline calls BeginCamera, the stages and
// the passes in event order, then EndCamera, which frees the camera's temporary targets and puts
// its image on the screen.
class ScriptableRenderContext {
public:
    virtual ~ScriptableRenderContext() = default;
    // Runs the buffer's commands now, in order; the buffer may be cleared and reused afterwards.
    virtual void ExecuteCommandBuffer(const CommandBuffer& buffer) = 0;

    virtual void BeginCamera(const RenderingData& renderingData) = 0;
    virtual void DrawStage(RenderStage stage, const RenderingData& renderingData) = 0;
    virtual void EndCamera(const RenderingData& renderingData) = 0;
};

class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;
    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
    virtual void Execute(ScriptableRenderContext& context, const RenderingData& renderingData) = 0;
};

// The pass queue of the camera being rendered.
class ScriptableRenderer {
public:
    // The pass is not owned; it must live until the camera has been drawn.
    void EnqueuePass(ScriptableRenderPass* pass);
    RenderTargetIdentifier cameraColorTarget() const { return BuiltinRenderTextureType::CameraTarget; }
    // In the order they were enqueued.
    const std::vector<ScriptableRenderPass*>& ActivePasses() const { return passes_; }
    void Clear() { passes_.clear(); }

private:
    std::vector<ScriptableRenderPass*> passes_;
};

class ScriptableRendererFeature {
public:
    virtual ~ScriptableRendererFeature() = default;
    std::string name;

    // Once, when the feature is added to the pipeline.
    virtual void Create() = 0;
    // For every camera of every frame while the feature is active.
    virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) = 0;

    bool isActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }

private:
    bool active_ = true;
};

struct CoreUtils {
    // A material for the pipeline's own use, made from a shader name; it is never saved.
    static std::shared_ptr<Material> CreateEngineMaterial(const std::string& shader);
};

} // namespace eng
