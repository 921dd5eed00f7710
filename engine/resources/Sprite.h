#pragma once
// A 2D image for the user interface. Pixels are optional: a sprite without them is drawn as a
// plain tinted rectangle of its size.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Sprite {
    std::string name;
    Vec2Int size;                // pixels
    std::vector<uint8_t> pixels; // RGBA8, row by row from the top; empty or size.x * size.y * 4
};

} // namespace eng
