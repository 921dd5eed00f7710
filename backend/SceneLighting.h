#pragma once
// The light that no light component gives: the ambient term and how shadows are drawn.
#include "engine/core/Math.h"

namespace eng {

struct SceneLighting {
    Color ambient{0.42f, 0.43f, 0.48f, 1};
    int shadowMapSize = 2048;  // texels along each side of the shadow map
    float shadowDistance = 60; // shadows are drawn up to this far from the camera
};

} // namespace eng
