#pragma once
// The render pipeline of a scene: its renderer features and the walk over the cameras. For every
// live camera by depth it blends the volume stack, lets each active feature enqueue its passes,
// and has the context draw the built-in stages with the passes at their events in between.
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/RenderPass.h"

namespace eng {

class RenderPipeline : public SceneSystem {
public:
    explicit RenderPipeline(Scene& scene) : scene_(scene) {}

    // Takes the feature and calls its Create().
    ScriptableRendererFeature* AddRendererFeature(std::unique_ptr<ScriptableRendererFeature> feature);
    template <class T>
    T* AddRendererFeature(std::unique_ptr<T> feature) {
        T* raw = feature.get();
        AddRendererFeature(std::unique_ptr<ScriptableRendererFeature>(std::move(feature)));
        return raw;
    }
    const std::vector<std::unique_ptr<ScriptableRendererFeature>>& Features() const { return features_; }

    // Draws every camera of the scene through the context.
    void Render(ScriptableRenderContext& context);

private:
    // The data a camera is drawn with: its pixel size, an HDR colour target with depth.
    static RenderingData MakeRenderingData(Camera& camera);
    void RenderCamera(ScriptableRenderContext& context, Camera& camera);

    Scene& scene_;
    std::vector<std::unique_ptr<ScriptableRendererFeature>> features_;
    ScriptableRenderer renderer_;
};

} // namespace eng
