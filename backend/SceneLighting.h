#pragma once
// The light that no light component gives: the ambient term and how shadows are drawn.
#include "engine/core/Math.h"

namespace eng {

struct SceneLighting {
    Color ambient{0.42f, 0.43f, 0.48f, 1};
    // Texels along each side of the shadow map. Over what the game camera sees of a lot this is
    // about 18 texels a unit, some 0.6 of the screen's pixels there, and the soft filter spreads
    // each edge over 3 of them; on a software rasteriser the pass costs what the map's area does.
    int shadowMapSize = 1024;
    float shadowDistance = 60; // shadows are drawn up to this far from the camera
};

} // namespace eng
