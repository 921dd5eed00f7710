#pragma once
// The grid-to-world rule. One world unit per cell, ground at y = 0; cell (x, y) of a lot of height H
// covers x..x+1 along world X and H-y-1..H-y along world Z, so row 0 lies at the far edge Z = H.
#include <optional>

#include "engine/core/Math.h"
#include "level/Level.h"

// Where a placed car or obstacle stands.
struct GridPlacement {
    eng::Vec3 euler;    // (0, angle, 0), the angle as given
    eng::Vec3 offset;   // centre of the footprint relative to the anchor corner; cars snap with it
    eng::Vec3 position; // world centre of the footprint
};

// -90, -180 and -270 are placed exactly like 270, 180 and 90. Any other angle that is not a
// quarter turn still turns the footprint but gets no correction, so it lands off its cells.
GridPlacement PlaceOnGrid(eng::Vec2Int position, int angle, eng::Vec2Int size, int levelHeight);
GridPlacement PlaceOnGrid(const MovableObjectData& data, int levelHeight);
GridPlacement PlaceOnGrid(const ObstacleData& data, int levelHeight);

// The world centre of one cell.
eng::Vec3 CellCentre(eng::Vec2Int cell, int levelHeight);

// The turn in [0, 360) of an angle that level data accepts (0, 90, 180, 270, -90, -180, -270);
// none for any other.
std::optional<int> QuarterTurn(int angle);
