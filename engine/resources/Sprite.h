#pragma once
// A 2D image for the user interface. Pixels are optional: a sprite without them is drawn as a
// plain tinted rectangle of its size. A sliced image keeps the sprite's border (its corners and
// edges) at their own size and stretches only the middle, so one rounded sprite serves every size.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Sprite {
    std::string name;
    Vec2Int size;                // pixels
    std::vector<uint8_t> pixels; // RGBA8, row by row from the top; empty or size.x * size.y * 4
    Vec4 border{0, 0, 0, 0};     // pixels kept unstretched: left, bottom, right, top
    float pixelsPerUnit = 1;     // sprite pixels per canvas unit of a sliced border
};

} // namespace eng
