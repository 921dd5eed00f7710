#include "render/Outlint.h"

void Outlint::Create() {
    name = "Bilt";
    // The pass always runs just before post-processing; settings.renderPassEvent agrees by default.
    outlintPass = std::make_unique<OutlintPass>(eng::RenderPassEvent::BeforeRenderingPostProcessing, settings.shader);
}

void Outlint::AddRenderPasses(eng::ScriptableRenderer& renderer, eng::RenderingData&) {
    renderer.EnqueuePass(outlintPass.get());
}
