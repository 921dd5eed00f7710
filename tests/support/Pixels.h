#pragma once
// Reading a drawn frame: brightness, counts of the pixels that pass a test (in the whole frame or
// a rectangle of it, in screen pixels from the bottom left), and the pure magenta that the
// drawing tests give what they look for, a colour no scene of the game shows.
#include <functional>

#include "backend/Screenshot.h"
#include "engine/core/Math.h"

namespace pixels {

using Rgba = eng::FrameImage::Rgba;
using PixelTest = std::function<bool(const Rgba&)>;

// Perceived brightness, 0 to 255.
inline float Luma(const Rgba& p) { return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b; }

inline bool Magenta(const Rgba& p) { return p.r > 200 && p.g < 60 && p.b > 200; }

// How many pixels of the frame pass the test.
inline int Count(const eng::FrameImage& frame, const PixelTest& test) {
    int n = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) n += test(frame.Pixel(x, y));
    return n;
}

// How many pixels of the rectangle pass the test; what lies outside the frame counts as black.
inline int CountIn(const eng::FrameImage& frame, const eng::Rect& r, const PixelTest& test) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) n += test(frame.Pixel(x, y));
    return n;
}

// The pixel at fractions of the rectangle: (0, 0) its bottom-left corner, (1, 1) its top right.
inline Rgba AtFraction(const eng::FrameImage& frame, const eng::Rect& r, eng::Vec2 f) {
    return frame.Pixel(static_cast<int>(r.x + f.x * r.width), static_cast<int>(r.y + f.y * r.height));
}

} // namespace pixels
