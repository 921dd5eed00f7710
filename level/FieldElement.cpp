/*
 * Computes the size and drawing rectangles of a footprint in editor pixels, and the grid cells it
 * covers once turned. The rectangle methods work on the unturned footprint, and GetRect is
 * GetFullRect shrunk by the offsets. GetOffset and GetGridCells accept just the four angles 0, 90,
 * 180 and 270, and log anything else.
 */
#include "level/FieldElement.h"

#include <limits>

#include "engine/core/Log.h"

// The offset is taken off twice, once per side: 2 cells of 40 pixels with an offset of 5 give 70.
float FieldElement::GetWidth(float cellSize) const {
    return static_cast<float>(size.x) * cellSize - 2 * horizontalOffset;
}

float FieldElement::GetHeight(float cellSize) const {
    return static_cast<float>(size.y) * cellSize - 2 * verticalOffset;
}

eng::Rect FieldElement::GetFullRect(float startX, float startY, float cellSize) const {
    return {startX, startY, static_cast<float>(size.x) * cellSize, static_cast<float>(size.y) * cellSize};
}

eng::Rect FieldElement::GetRect(float startX, float startY, float cellSize) const {
    return {startX + horizontalOffset, startY + verticalOffset, GetWidth(cellSize), GetHeight(cellSize)};
}

// A cell turned by 90 about its origin corner covers x from -cellSize to 0, so shifting it by
// cellSize brings it back into place.
eng::Vec2 FieldElement::GetOffset(float cellSize, int angle) {
    switch (angle) {
    case 0: return {0, 0};
    case 90: return {cellSize, 0};
    case 180: return {cellSize, cellSize};
    case 270: return {0, cellSize};
    default: eng::Log::Error("Incorect angle in GetOffset"); return {0, 0};
    }
}

std::vector<eng::Vec2Int> FieldElement::GetGridCells(eng::Vec2Int position, int angle) const {
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270) {
        eng::Log::Error("Incorect angle in GetGridCells");
        return {};
    }
    if (size.x < 1 || size.y < 1 || size.x > kMaxSide || size.y > kMaxSide) {
        eng::Log::Error("Footprint size out of bounds in GetGridCells");
        return {};
    }
    // A cell lies at most kMaxSide - 1 from the anchor, so this bound keeps the sums below from
    // overflowing int.
    constexpr int kReach = std::numeric_limits<int>::max() - kMaxSide;
    if (position.x < -kReach || position.x > kReach || position.y < -kReach || position.y > kReach) {
        eng::Log::Error("Anchor out of bounds in GetGridCells");
        return {};
    }
    std::vector<eng::Vec2Int> cells;
    cells.reserve(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
    const int px = position.x, py = position.y;
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            switch (angle) {
            case 0: cells.push_back({px + i, py + j}); break;
            // Size 2 by 3 at (5, 5) covers columns 3 to 5 and rows 5 to 6 here.
            case 90: cells.push_back({px - j, py + i}); break;
            case 180: cells.push_back({px - i, py - j}); break;
            default: cells.push_back({px + j, py - i}); break;
            }
        }
    }
    return cells;
}
