/*
 * Converts grid anchors, angles and sizes into world positions. PlaceOnGrid turns the footprint's
 * diagonal about the anchor corner, takes half of it as the centre, and adds a shift that puts the
 * result back over its cells. The overloads for cars and obstacles only unpack a placement, whose
 * element must not be null.
 */
#include "level/GridPlacement.h"

#include <cmath>

namespace {

// Quarter turns use exact sines so that every centre lands exactly on its half cells.
void YawSinCos(int angle, float& s, float& c) {
    // The remainder of a negative angle is negative in C++, hence the added 360: -90 becomes 270.
    switch ((angle % 360 + 360) % 360) {
    case 0: s = 0; c = 1; return;
    case 90: s = 1; c = 0; return;
    case 180: s = 0; c = -1; return;
    case 270: s = -1; c = 0; return;
    default: {
        const float radians = static_cast<float>(angle) * eng::kDeg2Rad;
        s = std::sin(radians);
        c = std::cos(radians);
    }
    }
}

// Turning the footprint about the anchor corner leaves it one cell beside its cells for three
// of the four turns; this puts it back.
eng::Vec3 AngleCorrection(int angle) {
    switch (angle) {
    case 90:
    case -270: return {1, 0, 0};
    case 180:
    case -180: return {1, 0, -1};
    case 270:
    case -90: return {0, 0, -1};
    default: return {0, 0, 0};
    }
}

} // namespace

GridPlacement PlaceOnGrid(eng::Vec2Int position, int angle, eng::Vec2Int size, int levelHeight) {
    float s = 0, c = 1;
    YawSinCos(angle, s, c);
    // Depth is negative because rows grow towards smaller Z.
    const eng::Vec3 footprint(static_cast<float>(size.x), 0, -static_cast<float>(size.y));
    const eng::Vec3 turned(footprint.x * c + footprint.z * s, 0, -footprint.x * s + footprint.z * c);

    GridPlacement placement;
    placement.euler = {0, static_cast<float>(angle), 0};
    placement.offset = turned * 0.5f;
    // Size 1 by 2 at (3, 4), angle 90, height 10: the corner (3, 0, 6), offset (-1, 0, -0.5) and
    // correction (1, 0, 0) give (3, 0, 5.5), the middle of cells (2, 4) and (3, 4).
    placement.position = eng::Vec3(static_cast<float>(position.x), 0, static_cast<float>(levelHeight - position.y)) +
                         placement.offset + AngleCorrection(angle);
    return placement;
}

GridPlacement PlaceOnGrid(const MovableObjectData& data, int levelHeight) {
    return PlaceOnGrid(data.position, data.angle, data.element->fieldElement.size, levelHeight);
}

GridPlacement PlaceOnGrid(const ObstacleData& data, int levelHeight) {
    return PlaceOnGrid(data.position, data.angle, data.element->fieldElement.size, levelHeight);
}

// Cell (0, 0) in a lot of height 15 gives (0.5, 0, 14.5).
eng::Vec3 CellCentre(eng::Vec2Int cell, int levelHeight) {
    return {static_cast<float>(cell.x) + 0.5f, 0, static_cast<float>(levelHeight - cell.y) - 0.5f};
}

// Angle 0 yields a present 0, so test whether there is a value, not whether it is nonzero.
std::optional<int> QuarterTurn(int angle) {
    switch (angle) {
    case 0:
    case 90:
    case 180:
    case 270: return angle;
    case -90:
    case -180:
    case -270: return angle + 360;
    default: return std::nullopt;
    }
}
