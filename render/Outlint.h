#pragma once
// The outline effect as a renderer feature: set up once with its shader, it enqueues its pass for
// every camera.
//
//     auto outlint = std::make_unique<Outlint>();
//     outlint->settings.shader = "Outlint";
//     scene.System<eng::RenderPipeline>().AddRendererFeature(std::move(outlint));
#include <memory>
#include <string>

#include "engine/render/RenderPass.h"
#include "render/OutlintPass.h"

class Outlint : public eng::ScriptableRendererFeature {
public:
    struct Settings {
        eng::RenderPassEvent renderPassEvent = eng::RenderPassEvent::BeforeRenderingPostProcessing;
        std::string shader; // the outline shader by name; none by default
    };

    Settings settings;

    void Create() override;
    void AddRenderPasses(eng::ScriptableRenderer& renderer, eng::RenderingData& renderingData) override;

private:
    std::unique_ptr<OutlintPass> outlintPass;
};
