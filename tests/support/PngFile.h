#pragma once
// A PNG the game wrote (a screenshot), read back as a frame: rows from the bottom up, as the frame
// was drawn, so that the pixel helpers (tests/support/Pixels.h) take the same screen points.
// A program that includes this compiles stb_image's implementation in one file of its own
// (tests/play/StbImage.cpp).
#include <stb_image.h>

#include <cstring>
#include <filesystem>

#include "backend/Screenshot.h"

// Empty when the file cannot be read as an image.
inline eng::FrameImage ReadPng(const std::filesystem::path& path) {
    eng::FrameImage frame;
    int width = 0, height = 0, channels = 0;
    unsigned char* rgba = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (!rgba) return frame;
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&frame.rgba[static_cast<size_t>(height - 1 - y) * row], rgba + static_cast<size_t>(y) * row, row);
    stbi_image_free(rgba);
    return frame;
}
