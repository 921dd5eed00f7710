#pragma once
// PNG files of rendered frames.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// An RGBA image with rows from the bottom, so that Pixel(x, y) takes screen pixels.
struct FrameImage {
    struct Rgba {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // Black and clear outside the image.
    Rgba Pixel(int x, int y) const;
};

// Writes the image top row first, as PNG readers expect; makes the folder if needed. False, with
// an error logged, when the file cannot be written.
bool WritePng(const std::string& path, const FrameImage& image);

} // namespace eng
