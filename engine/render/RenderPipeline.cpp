/*
 * Draws the scene camera by camera. For each one it blends the volumes, fills the rendering data,
 * lets the active features enqueue passes, sorts these by event and interleaves them with the
 * three built-in stages. The volume stack and the renderer's queue are shared by all cameras, so
 * each camera's work must finish before the next begins.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Volume.h"

namespace eng {

ScriptableRendererFeature* RenderPipeline::AddRendererFeature(std::unique_ptr<ScriptableRendererFeature> feature) {
    if (!feature) return nullptr;
    feature->Create();
    features_.push_back(std::move(feature));
    // The feature sits on the heap, so this pointer stays valid when the vector grows.
    return features_.back().get();
}

RenderingData RenderPipeline::MakeRenderingData(Camera& camera) {
    // Sizes are rounded and kept at 1 or more: a width of 0.4 rounds to 0 and becomes 1.
    Rect rect = camera.PixelRect();
    RenderingData data;
    data.cameraData.camera = &camera;
    // 8 bits a channel, like the frame the camera's image goes into: nothing drawn needs more.
    data.cameraData.cameraTargetDescriptor = {std::max(1, static_cast<int>(std::lround(rect.width))),
                                              std::max(1, static_cast<int>(std::lround(rect.height))),
                                              RenderTextureFormat::Default, 24};
    data.cameraData.postProcessEnabled = camera.postProcessing;
    return data;
}

void RenderPipeline::Render(ScriptableRenderContext& context) {
    for (Camera* camera : scene_.System<RenderRegistry>().CamerasInDrawOrder()) RenderCamera(context, *camera);
}

void RenderPipeline::RenderCamera(ScriptableRenderContext& context, Camera& camera) {
    VolumeManager& volumes = scene_.System<VolumeManager>();
    // Blended before the features run, so they can read this camera's settings when they enqueue
    // passes.
    volumes.Update(&camera);

    RenderingData data = MakeRenderingData(camera);
    data.cameraData.renderer = &renderer_;
    data.volumeStack = &volumes.Stack();

    renderer_.Clear();
    for (auto& feature : features_)
        if (feature->isActive()) feature->AddRenderPasses(renderer_, data);
    std::vector<ScriptableRenderPass*> passes = renderer_.ActivePasses();
    // The stable sort keeps passes with the same event in the order they were enqueued.
    std::stable_sort(passes.begin(), passes.end(), [](const ScriptableRenderPass* a, const ScriptableRenderPass* b) {
        return a->renderPassEvent < b->renderPassEvent;
    });

    struct StagePoint {
        RenderStage stage;
        RenderPassEvent before; // passes at this event or later run after the stage
    };
    static constexpr StagePoint kStages[] = {
        {RenderStage::Shadows, RenderPassEvent::AfterRenderingShadows},
        {RenderStage::Opaques, RenderPassEvent::AfterRenderingOpaques},
        {RenderStage::Transparents, RenderPassEvent::AfterRenderingTransparents},
    };

    context.BeginCamera(data);
    size_t next = 0;
    for (const StagePoint& point : kStages) {
        // The comparison is strict: before the opaque stage a pass at 299 runs, while one at 300
        // waits until the stage is drawn. Passes at 500 or later are left for the loop after the
        // stages.
        while (next < passes.size() && passes[next]->renderPassEvent < point.before)
            passes[next++]->Execute(context, data);
        context.DrawStage(point.stage, data);
    }
    while (next < passes.size()) passes[next++]->Execute(context, data);
    context.EndCamera(data);
    // The queue holds borrowed pointers, so none are kept once the camera is drawn.
    renderer_.Clear();
}

} // namespace eng
