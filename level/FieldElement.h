#pragma once
// The grid footprint of a car or obstacle kind, and the geometry the level editor draws it with.
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct FieldElement {
    std::string texture;        // the editor's icon, by name; the running game never draws it
    float horizontalOffset = 0; // editor pixels between the icon and the left and right edges of its cells
    float verticalOffset = 0;   // the same for the top and bottom edges
    eng::Vec2Int size{1, 1};    // x = width across the object, y = length along its facing

    // No lot is wider or longer than this, so no footprint is either.
    static constexpr int kMaxSide = 64;

    float GetWidth(float cellSize) const;
    float GetHeight(float cellSize) const;
    eng::Rect GetFullRect(float startX, float startY, float cellSize) const;
    eng::Rect GetRect(float startX, float startY, float cellSize) const;
    // Where the editor draws a turned icon from, relative to its cell; only quarter turns are known.
    static eng::Vec2 GetOffset(float cellSize, int angle);
    // The cells covered with the anchor at position: the anchor is the object's own front-left
    // cell, the footprint extends size.x cells to its right and size.y cells to its rear.
    // Angles are 0, 90, 180 or 270; any other yields no cells, and so do a size outside 1 to
    // kMaxSide and an anchor so far out that a cell would not be an int (each logged).
    std::vector<eng::Vec2Int> GetGridCells(eng::Vec2Int position, int angle) const;
};
