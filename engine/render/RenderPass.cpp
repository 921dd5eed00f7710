/*
 * Queues passes for a renderer, ignoring null, and builds engine materials with a "Hidden/" prefix
 * before the shader name.
 */
#include "engine/render/RenderPass.h"

#include "engine/render/Material.h"

namespace eng {

void ScriptableRenderer::EnqueuePass(ScriptableRenderPass* pass) {
    if (pass) passes_.push_back(pass);
}

std::shared_ptr<Material> CoreUtils::CreateEngineMaterial(const std::string& shader) {
    return std::make_shared<Material>(shader, "Hidden/" + shader);
}

} // namespace eng
