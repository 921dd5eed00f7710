#include "content/ui/ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace shape {

using eng::Vec2;

float Circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Box(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    radius = std::min({radius, half.x, half.y});
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float width) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t)) - width / 2;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    // The distance to the nearest edge, negative inside by the crossing rule.
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

float Arc(Vec2 p, Vec2 centre, float radius, float width, float fromDegrees, float toDegrees) {
    const Vec2 d = p - centre;
    float angle = std::atan2(d.y, d.x) * eng::kRad2Deg;
    while (angle < fromDegrees) angle += 360;
    while (angle >= fromDegrees + 360) angle -= 360;
    if (angle <= toDegrees) return std::abs(glm::length(d) - radius) - width / 2;
    // Outside the sweep: the nearer round end.
    auto end = [&](float degrees) {
        const float a = degrees * eng::kDeg2Rad;
        return glm::length(p - (centre + radius * Vec2(std::cos(a), std::sin(a)))) - width / 2;
    };
    return std::min(end(fromDegrees), end(toDegrees));
}

} // namespace shape

ShapeRaster::ShapeRaster(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), eng::Color{1, 1, 1, 0}) {}

template <class Paint>
void ShapeRaster::ForEachPixel(const shape::Distance& d, float feather, Paint paint) {
    const float pixel = 1.0f / static_cast<float>(width_);
    const float edge = std::max(feather, pixel);
    auto cover = [&](float distance) {
        // A wide feather eases in and out; the one-pixel edge is a plain ramp.
        float c = std::clamp(0.5f - distance / edge, 0.0f, 1.0f);
        if (feather > pixel) c = c * c * (3 - 2 * c);
        return c;
    };
    // A shape's distance changes no faster than the point moves (min, max and offsets of
    // distances keep that): a block whose centre lies farther out than the block reaches, plus
    // twice the soft edge, has every pixel uncovered and away from the edge, without asking.
    constexpr int kBlock = 8;
    const float reach = static_cast<float>(kBlock) * pixel * 0.75f; // over half the diagonal
    for (int row0 = 0; row0 < height_; row0 += kBlock)
        for (int x0 = 0; x0 < width_; x0 += kBlock) {
            const int rows = std::min(kBlock, height_ - row0), columns = std::min(kBlock, width_ - x0);
            const eng::Vec2 centre((static_cast<float>(x0) + 0.5f * static_cast<float>(columns)) * pixel,
                                   (static_cast<float>(height_ - row0) - 0.5f * static_cast<float>(rows)) * pixel);
            const bool clear = d(centre) > reach + 2 * edge;
            for (int row = row0; row < row0 + rows; ++row)
                for (int x = x0; x < x0 + columns; ++x) {
                    eng::Color& dst = pixels_[static_cast<size_t>(row * width_ + x)];
                    if (clear) {
                        paint(dst, 0.0f, false);
                        continue;
                    }
                    const eng::Vec2 p((static_cast<float>(x) + 0.5f) * pixel,
                                      (static_cast<float>(height_ - 1 - row) + 0.5f) * pixel);
                    const float distance = d(p);
                    paint(dst, cover(distance), distance < 2 * edge);
                }
        }
}

void ShapeRaster::Fill(const shape::Distance& d, eng::Color colour, float feather) {
    ForEachPixel(d, feather, [&](eng::Color& dst, float cover, bool near) {
        const float a = colour.a * cover;
        const float out = a + dst.a * (1 - a);
        if (out <= 0) {
            // Keeps the colour beside the edge, so that filtering does not pull in a foreign one.
            if (near) dst = {colour.r, colour.g, colour.b, 0};
            return;
        }
        const float keep = dst.a * (1 - a);
        dst.r = (colour.r * a + dst.r * keep) / out;
        dst.g = (colour.g * a + dst.g * keep) / out;
        dst.b = (colour.b * a + dst.b * keep) / out;
        dst.a = out;
    });
}

void ShapeRaster::Erase(const shape::Distance& d) {
    ForEachPixel(d, 0, [](eng::Color& dst, float cover, bool) { dst.a *= 1 - cover; });
}

eng::Sprite ShapeRaster::ToSprite(const std::string& name) const {
    eng::Sprite sprite{name, {width_, height_}, {}};
    sprite.pixels.resize(pixels_.size() * 4);
    // Rounded half away from zero, as lround does for these (never negative) values, without its
    // call per channel; in double, where adding the half is exact.
    auto byte = [](float v) {
        return static_cast<uint8_t>(static_cast<double>(std::clamp(v, 0.0f, 1.0f) * 255) + 0.5);
    };
    uint8_t* out = sprite.pixels.data();
    for (const eng::Color& c : pixels_) {
        *out++ = byte(c.r);
        *out++ = byte(c.g);
        *out++ = byte(c.b);
        *out++ = byte(c.a);
    }
    return sprite;
}
