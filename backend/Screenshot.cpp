#include "backend/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace eng {

FrameImage::Rgba FrameImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool WritePng(const std::string& path, const FrameImage& image) {
    if (image.Empty()) {
        Log::Error("no frame to write to " + path);
        return false;
    }
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // The last row in memory is the top of the picture.
    stbi_flip_vertically_on_write(1);
    // Quick over small: stb's deflate at its lightest and one row filter (Paeth, the best on
    // rendered frames) instead of trying all five on every row take a third of the time, for
    // files about a tenth larger.
    stbi_write_png_compression_level = 5;
    stbi_write_force_png_filter = 4;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("cannot write the screenshot " + path);
        return false;
    }
    return true;
}

} // namespace eng
