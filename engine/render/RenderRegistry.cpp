/*
 * Finds a component's registry through its object's scene and orders the cameras for drawing.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace eng {

RenderRegistry& RenderRegistry::Of(const Component& component) {
    return component.GetGameObject()->GetScene()->System<RenderRegistry>();
}

std::vector<Camera*> RenderRegistry::CamerasInDrawOrder() const {
    // Sorting a copy leaves cameras_ in the order the cameras became live.
    std::vector<Camera*> sorted = cameras_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sorted;
}

} // namespace eng
