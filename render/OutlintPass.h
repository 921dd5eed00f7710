#pragma once
// The full-screen outline pass: copies the camera's image to a temporary target and draws it back
// through a material made from the outline shader, for every camera with post-processing on.
#include <memory>
#include <string>

#include "engine/render/RenderPass.h"

namespace eng {
class Material;
}
class OutlintVolume;

class OutlintPass : public eng::ScriptableRenderPass {
public:
    // The name of the command buffer the pass records.
    static inline const std::string RenderTag = "Post Effects";

    // An empty shader name leaves the pass without a material (and says so).
    OutlintPass(eng::RenderPassEvent evt, const std::string& shader);

    void Execute(eng::ScriptableRenderContext& context, const eng::RenderingData& renderingData) override;
    void Render(eng::CommandBuffer& cmd, const eng::RenderingData& renderingData);

private:
    OutlintVolume* outlintvolume = nullptr;
    std::shared_ptr<eng::Material> biltmaterial;
};
