/*
 * Renders meshes to a square icon on the CPU. RenderIcon first turns, culls and lights every
 * triangle and gathers their bounds, because the fit to the picture needs them all before anything
 * is drawn. Fill then draws them into a Target, a depth-tested grid finer than the picture. A rim
 * is found around the covered samples, and finally each block of samples is averaged into one
 * pixel.
 */
#include "content/icons/IconRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

using eng::Color;
using eng::Vec2;
using eng::Vec3;

namespace {

// Drawn at this many samples across each pixel, then averaged.
constexpr int kSamples = 3;
// The rim's width in samples.
constexpr int kRim = 4;

// A square grid stored row by row. Depth starts at infinity so that the first triangle on a sample
// passes the test, and covered tells drawn samples from black ones.
struct Target {
    int size;
    std::vector<float> depth;
    std::vector<Vec3> color;
    std::vector<uint8_t> covered;

    explicit Target(int n)
        : size(n), depth(static_cast<size_t>(n * n), std::numeric_limits<float>::infinity()),
          color(static_cast<size_t>(n * n), Vec3(0)), covered(static_cast<size_t>(n * n), 0) {}
};

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line ab the
// point lies.
float Edge(const Vec2& a, const Vec2& b, const Vec2& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// One triangle in sample space (x right, y down, z away from the eye), one colour.
void Fill(Target& t, const std::array<Vec3, 3>& v, const Vec3& color) {
    const Vec2 a(v[0]), b(v[1]), c(v[2]);
    const float area = Edge(a, b, c);
    // A triangle seen edge-on has no area to fill, and the weights below divide by it.
    if (std::abs(area) < 1e-8f) return;
    // The bounds are clamped to the grid, so a triangle wholly outside gives an empty loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(t.size - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(t.size - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Dividing by the signed area makes the weights positive inside for either winding,
            // and they add up to 1. For a(0,0), b(4,0), c(0,4) the area term is 16, and the point
            // (1.5, 0.5) gets 8/16, 6/16 and 2/16.
            float w0 = Edge(b, c, p) / area, w1 = Edge(c, a, p) / area, w2 = Edge(a, b, p) / area;
            // A weight of exactly 0 counts as inside, so triangles sharing an edge leave no gap.
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            // Plain linear blending is exact here because the projection has no perspective.
            const float z = w0 * v[0].z + w1 * v[1].z + w2 * v[2].z;
            const size_t i = static_cast<size_t>(y * t.size + x);
            // Decals lie a few thousandths above their face: the nearer one wins, ties keep the first.
            if (z >= t.depth[i]) continue;
            t.depth[i] = z;
            t.color[i] = color;
            t.covered[i] = 1;
        }
}

} // namespace

eng::Sprite RenderIcon(const std::string& name, const std::vector<IconPart>& parts, int size, const IconView& view) {
    eng::Sprite sprite{name, {size, size}, std::vector<uint8_t>(static_cast<size_t>(size * size * 4), 0)};
    if (size <= 0) return sprite;

    // The view: turn the world so the eye looks along +z, +x to the right, +y up.
    const eng::Mat4 turn = glm::rotate(eng::Mat4(1.0f), glm::radians(-view.pitch), Vec3(1, 0, 0)) *
                           glm::rotate(eng::Mat4(1.0f), glm::radians(-view.yaw), Vec3(0, 1, 0));
    struct Tri {
        std::array<Vec3, 3> p;
        Vec3 color;
    };
    std::vector<Tri> tris;
    // Inverted infinities, so the first corner sets both bounds.
    Vec3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (const IconPart& part : parts) {
        if (!part.mesh) continue;
        const eng::Mesh& mesh = *part.mesh;
        const auto& positions = mesh.Vertices();
        const auto& colors = mesh.Colors();
        const eng::Mat4 toView = turn * part.model;
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            const auto& indices = mesh.Indices(s);
            // Leftover indices that don't make a whole triangle are ignored.
            for (size_t k = 0; k + 2 < indices.size(); k += 3) {
                Tri tri;
                Vec3 world[3];
                Color c{1, 1, 1, 1};
                for (int j = 0; j < 3; ++j) {
                    const uint32_t index = indices[k + static_cast<size_t>(j)];
                    world[j] = Vec3(part.model * eng::Vec4(positions[index], 1));
                    tri.p[static_cast<size_t>(j)] = Vec3(toView * eng::Vec4(positions[index], 1));
                    // The first corner colours the whole triangle; without a vertex colour it
                    // stays white.
                    if (j == 0 && index < colors.size()) c = colors[index];
                }
                // Taken from world positions, since toSun is compared in world space and the light
                // must not turn with the view. The corner order after the model matrix has to give
                // an outward normal, or the wrong faces are dropped below.
                Vec3 normal = glm::cross(world[1] - world[0], world[2] - world[0]);
                const float length = glm::length(normal);
                // Skips collapsed triangles, whose normal could not be normalised.
                if (length < 1e-12f) continue;
                normal /= length;
                // Faces turned away from the eye are hidden by the solid in front of them.
                const Vec3 viewNormal = glm::mat3(turn) * normal;
                // The eye looks along +z, so a face toward it has a negative z.
                if (viewNormal.z > 0) continue;
                // Faces turned from the sun keep the ambient light alone.
                const float light = view.ambient + view.sun * std::max(glm::dot(normal, view.toSun), 0.0f);
                tri.color = glm::min(Vec3(c.r, c.g, c.b) * light, Vec3(1));
                // Only faces that will be drawn count toward the fit.
                for (const Vec3& q : tri.p) {
                    lo = glm::min(lo, q);
                    hi = glm::max(hi, q);
                }
                tris.push_back(tri);
            }
        }
    }
    if (tris.empty()) return sprite;

    // Fitted: the larger extent fills the picture inside the margin, centred.
    const int n = size * kSamples;
    const Vec2 extent(hi.x - lo.x, hi.y - lo.y);
    // At size 64 with a margin of 0.1, the larger extent covers 192 * 0.8 = 153.6 samples. The
    // tiny minimum prevents a division by zero.
    const float scale = static_cast<float>(n) * (1 - 2 * view.margin) / std::max({extent.x, extent.y, 1e-6f});
    const Vec2 centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
    Target target(n);
    for (const Tri& tri : tris) {
        std::array<Vec3, 3> s;
        // View y points up while rows run down, hence the flipped subtraction. Depth stays
        // unscaled because only its order matters.
        for (size_t j = 0; j < 3; ++j)
            s[j] = {(tri.p[j].x - centre.x) * scale + n * 0.5f, (centre.y - tri.p[j].y) * scale + n * 0.5f, tri.p[j].z};
        Fill(target, s, tri.color);
    }

    // The rim: uncovered samples within kRim of a covered one.
    std::vector<uint8_t> rim(static_cast<size_t>(n * n), 0);
    // Kept apart from covered, so rim samples don't grow a rim of their own.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (target.covered[static_cast<size_t>(y * n + x)]) continue;
            bool near = false;
            for (int dy = -kRim; dy <= kRim && !near; ++dy)
                for (int dx = -kRim; dx <= kRim && !near; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    // A round reach: an offset of (4, 0) counts, but (3, 3) does not, as 18
                    // exceeds 16.
                    if (dx * dx + dy * dy > kRim * kRim || sx < 0 || sy < 0 || sx >= n || sy >= n) continue;
                    near = target.covered[static_cast<size_t>(sy * n + sx)] != 0;
                }
            rim[static_cast<size_t>(y * n + x)] = near;
        }

    const Vec3 outline(view.outline.r, view.outline.g, view.outline.b);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vec3 sum(0);
            float alpha = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const size_t i = static_cast<size_t>((y * kSamples + sy) * n + x * kSamples + sx);
                    if (target.covered[i]) {
                        sum += target.color[i];
                        alpha += 1;
                    } else if (rim[i]) {
                        // Weighted by the outline's alpha, so a faint rim adds less to both colour
                        // and coverage.
                        sum += outline * view.outline.a;
                        alpha += view.outline.a;
                    }
                }
            const float samples = kSamples * kSamples;
            uint8_t* out = &sprite.pixels[static_cast<size_t>((y * size + x) * 4)];
            // Straight (not premultiplied) colour: the average of the samples that drew something.
            const float weight = alpha > 0 ? 1 / alpha : 0;
            // If 3 of the 9 samples are red and the rest empty, the colour stays full red and the
            // alpha becomes 3/9, stored as 85. Dividing the colour by 9 instead would darken the
            // edges.
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = static_cast<uint8_t>(std::lround(std::clamp(sum[ch] * weight, 0.0f, 1.0f) * 255));
            out[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha / samples, 0.0f, 1.0f) * 255));
        }
    return sprite;
}
