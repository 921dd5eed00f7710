#pragma once
// Pictures painted in code from signed distances, the 2D counterpart of the procedural meshes:
// each shape is a function that tells how far a point lies outside it (negative inside), and
// painting it covers the pixels it covers, with a one-pixel soft edge (or a wider feather for
// shadows). Coordinates are fractions of the picture's width, origin at the bottom-left, y up.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Sprite.h"

namespace shape {

using Distance = std::function<float(eng::Vec2)>;

float Circle(eng::Vec2 p, eng::Vec2 centre, float radius);
// A box of the given half size whose corners are rounded by radius (within the half size).
float Box(eng::Vec2 p, eng::Vec2 centre, eng::Vec2 half, float radius = 0);
// A stroke from a to b, width across, with round ends.
float Segment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b, float width);
// A convex or concave polygon, corners in order.
float Polygon(eng::Vec2 p, const std::vector<eng::Vec2>& corners);
// A circular band of the given width, only between the two angles (degrees, counter-clockwise from +x).
float Arc(eng::Vec2 p, eng::Vec2 centre, float radius, float width, float fromDegrees, float toDegrees);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }

} // namespace shape

class ShapeRaster {
public:
    // A transparent picture of width x height pixels.
    ShapeRaster(int width, int height);

    // Paints colour over what is there where the shape lies; feather widens the soft edge
    // (picture units; 0 is one pixel).
    void Fill(const shape::Distance& d, eng::Color colour, float feather = 0);
    // Takes the shape away from everything painted so far.
    void Erase(const shape::Distance& d);

    // Width over height: the picture's y runs from 0 to 1 / Aspect().
    float Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    eng::Color Pixel(int x, int row) const { return pixels_[static_cast<size_t>(row * width_ + x)]; }
    // RGBA8 rows from the top, ready for a sprite.
    eng::Sprite ToSprite(const std::string& name) const;

private:
    template <class Paint>
    void ForEachPixel(const shape::Distance& d, float feather, Paint paint);

    int width_, height_;
    std::vector<eng::Color> pixels_; // straight alpha, rows from the top
};
