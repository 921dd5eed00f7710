/*
 * Breaks simple solids into triangles, collects them in flat vertex arrays and welds them into a
 * mesh. Solids with flat sides go through Face, which turns a rim outward, and Polygon, which fans
 * it; smooth sides call Triangle directly. Triangle alone applies the frame and fills the arrays,
 * so a frame or sub-mesh must be set before the solids it is meant for. A full builder owns a
 * coarse one: the outermost call of a solid is forwarded to it before depth_ is raised, while
 * nested calls are not. Build only reads the arrays.
 */
#include "content/meshes/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

using eng::Color;
using eng::Vec2;
using eng::Vec3;

namespace {

// Newell's normal: follows the rim by the right-hand rule, twice the area long.
Vec3 RimNormal(std::span<const Vec3> rim) {
    // For the unit square (0,0,0), (1,0,0), (1,1,0), (0,1,0) only the third edge adds anything, (1
    // - 0) * (1 + 1), so the result is (0, 0, 2): the area 1 doubled, facing +z.
    Vec3 n{0, 0, 0};
    for (size_t i = 0; i < rim.size(); ++i) {
        const Vec3& p = rim[i];
        const Vec3& q = rim[(i + 1) % rim.size()];
        n.x += (p.y - q.y) * (p.z + q.z);
        n.y += (p.z - q.z) * (p.x + q.x);
        n.z += (p.x - q.x) * (p.y + q.y);
    }
    return n;
}

Vec3 Centroid(std::span<const Vec3> points) {
    Vec3 sum{0, 0, 0};
    for (const Vec3& p : points) sum += p;
    // Needs at least one point: dividing by a count of zero would give NaN.
    return sum / static_cast<float>(points.size());
}

// Box projection: the two model axes across the face's main direction.
Vec2 ProjectUV(const Vec3& p, const Vec3& n) {
    Vec3 a = glm::abs(n);
    // Signs are dropped, so opposite sides share a projection. On a tie y wins, then x: a slope
    // with normal (1, 1, 0) is projected along y.
    if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
    if (a.x >= a.z) return {p.z, p.y};
    return {p.x, p.y};
}

Vec3 Perpendicular(const Vec3& axis, const Vec3& hint) {
    // Takes away the part of the hint that runs along the axis, which must have unit length for
    // this to work.
    Vec3 u = hint - axis * glm::dot(hint, axis);
    // A hint parallel to the axis leaves nothing to normalize, so another direction is crossed
    // with the axis: y, or x when the axis is itself close to y. Axis (0, 1, 0) with hint (0, -1,
    // 0) ends up at (0, 0, -1).
    if (glm::dot(u, u) < 1e-8f) u = std::abs(axis.y) < 0.9f ? glm::cross(axis, Vec3{0, 1, 0}) : glm::cross(axis, Vec3{1, 0, 0});
    return glm::normalize(u);
}

// Compared with the length of a cross product or rim normal, so it bounds twice the area.
// Normalizing anything shorter would divide by almost zero.
constexpr float kMinArea = 1e-9f;

// Every attribute of a vertex, for welding; adding zero turns -0 into 0, so that equal values
// have equal bits.
using Corner = std::array<uint32_t, 12>;
Corner CornerOf(const Vec3& p, const Vec3& n, const Color& c, const Vec2& uv) {
    const float values[12] = {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y};
    Corner corner;
    for (size_t i = 0; i < corner.size(); ++i) {
        const float v = values[i] + 0.0f;
        // The bits are compared as integers, so welding has no tolerance: positions that differ in
        // their last bit stay two vertices.
        std::memcpy(&corner[i], &v, sizeof v);
    }
    return corner;
}

uint64_t HashOf(const Corner& corner) {
    uint64_t h = 0;
    // Multiplying carries differences only toward the high bits, while the table picks its slot
    // from the low ones; the final shift folds the high half back down.
    for (uint32_t bits : corner) h = (h ^ bits) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 32);
}

// Lamps, bolts and trim: thin and small every way.
bool SmallPart(const Vec3& size) {
    // A size of (0.04, 0.1, 0.1) is small; (0.04, 1, 0.1) is just as thin but too long, so it
    // keeps its shadow.
    const Vec3 a = glm::abs(size);
    return std::min({a.x, a.y, a.z}) < MeshBuilder::kShadowThin && std::max({a.x, a.y, a.z}) <= MeshBuilder::kShadowDetail;
}

} // namespace

// The Coarse constructor leaves shadow_ null, which ends the chain after one level.
MeshBuilder::MeshBuilder() : shadow_(new MeshBuilder(Coarse{})) {}
MeshBuilder::~MeshBuilder() = default;

Vec3 AxisSign(int axis, int sign) {
    Vec3 v{0, 0, 0};
    v[axis] = static_cast<float>(sign);
    return v;
}

// The corners come in the same u, v order for either sign, so the winding does not always point
// outward; callers pass the quad to Face or Facing, which turn it.
Quad BoxSide(const Vec3& min, const Vec3& max, int axis, int sign, float bevel) {
    // The two axes across the face: u runs along the first, v along the second.
    int u = axis == 0 ? 2 : 0;
    int v = axis == 1 ? 2 : 1;
    float plane = sign > 0 ? max[axis] : min[axis];
    // With a box from 0 to 1, axis 0, sign 1 and bevel 0.1, the first corner is (1, 0.1, 0.1) and
    // the third (1, 0.9, 0.9). A bevel beyond half the span would make the corners cross over.
    auto corner = [&](float fu, float fv) {
        Vec3 p;
        p[axis] = plane;
        p[u] = fu > 0 ? max[u] - bevel : min[u] + bevel;
        p[v] = fv > 0 ? max[v] - bevel : min[v] + bevel;
        return p;
    };
    return {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
}

void MeshBuilder::SetFrame(const eng::Mat4& frame) {
    // The coarse copy has to be placed by the same frame, or the shadow would part from its
    // object.
    if (shadow_) shadow_->SetFrame(frame);
    frame_ = frame;
    glm::mat3 linear(frame);
    // The inverse transpose keeps normals perpendicular under uneven scaling: doubling x turns (1,
    // 1, 0) into (0.5, 1, 0) before normalizing. The frame must be invertible, so no axis may be
    // scaled to zero.
    normalFrame_ = glm::transpose(glm::inverse(linear));
}

// The w of 1 lets the translation act. The result is not divided by w, so the frame must be
// affine.
Vec3 MeshBuilder::Place(const Vec3& p) const { return Vec3(frame_ * eng::Vec4(p, 1.0f)); }
Vec3 MeshBuilder::PlaceNormal(const Vec3& n) const { return glm::normalize(normalFrame_ * n); }

void MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& na, const Vec3& nb,
                           const Vec3& nc, const Color& color) {
    // UVs follow the part, not where the frame puts it; one projection per triangle keeps it whole.
    Vec3 local = glm::cross(b - a, c - a);
    std::array<Vec2, 3> uv{ProjectUV(a, local), ProjectUV(b, local), ProjectUV(c, local)};
    std::array<Vec3, 3> p{Place(a), Place(b), Place(c)};
    std::array<Vec3, 3> n{PlaceNormal(na), PlaceNormal(nb), PlaceNormal(nc)};
    // Taken from the placed points, so a mirroring frame shows up here as a reversed winding.
    Vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
    if (glm::length(face) < kMinArea) return;
    // The normals know which way is out (a mirroring frame turns the winding): wind along them.
    if (glm::dot(face, n[0] + n[1] + n[2]) < 0) {
        // Positions, normals and UVs swap together, so each corner keeps its own attributes.
        std::swap(p[1], p[2]);
        std::swap(n[1], n[2]);
        std::swap(uv[1], uv[2]);
    }
    // Sub-meshes appear when their first triangle arrives, and lower numbers that were skipped
    // become empty lists. The number must not be negative, as the cast would make it huge.
    if (static_cast<size_t>(subMesh_) >= indices_.size()) indices_.resize(static_cast<size_t>(subMesh_) + 1);
    auto& indices = indices_[static_cast<size_t>(subMesh_)];
    for (size_t i = 0; i < 3; ++i) {
        // Read before the push, so it is the index of the vertex about to be added. The four
        // arrays grow in step, and one index serves them all.
        indices.push_back(static_cast<uint32_t>(positions_.size()));
        positions_.push_back(p[i]);
        normals_.push_back(n[i]);
        uvs_.push_back(uv[i]);
        colors_.push_back(color);
    }
}

void MeshBuilder::Polygon(std::span<const Vec3> rim, const Color& color) {
    Vec3 n = RimNormal(rim);
    // Also catches rims of fewer than three points, whose edge terms cancel to zero.
    if (glm::length(n) < kMinArea) return;
    n = glm::normalize(n);
    // A fan from corner 0, giving two triangles fewer than corners: a hexagon makes four. It
    // covers the face correctly only if the rim is convex. The shared normal makes it shade flat.
    for (size_t i = 1; i + 1 < rim.size(); ++i) Triangle(rim[0], rim[i], rim[i + 1], n, n, n, color);
}

void MeshBuilder::Face(std::span<const Vec3> rim, const Vec3& inside, const Color& color) {
    Shadow([&](MeshBuilder& coarse) { coarse.Face(rim, inside, color); });
    // Must follow the Shadow call, which forwards only at depth 0. Its destructor lowers the depth
    // again on every way out, early returns included.
    Nested nested(depth_);
    // The top of a unit box arrives from BoxSide with normal (0, -2, 0), while its centroid lies
    // (0, 0.5, 0) from the centre; the dot product is -1, so the rim is reversed.
    if (glm::dot(RimNormal(rim), Centroid(rim) - inside) >= 0) {
        Polygon(rim, color);
        return;
    }
    std::vector<Vec3> reversed(rim.rbegin(), rim.rend());
    Polygon(reversed, color);
}

void MeshBuilder::Facing(const Quad& quad, const Vec3& outward, const Color& color) {
    Shadow([&](MeshBuilder& coarse) { coarse.Facing(quad, outward, color); });
    Nested nested(depth_);
    // The point one `outward` behind the centroid serves as the inside, so Face ends up testing
    // the rim normal against `outward` itself.
    Face(quad, Centroid(quad) - outward, color);
}

void MeshBuilder::Box(const Vec3& min, const Vec3& max, const Color& color) {
    Shadow([&](MeshBuilder& coarse) {
        if (!SmallPart(max - min)) coarse.Box(min, max, color);
    });
    Nested nested(depth_);
    Vec3 center = (min + max) * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign : {-1, 1}) Face(BoxSide(min, max, axis, sign), center, color);
}

void MeshBuilder::BevelBox(const Vec3& min, const Vec3& max, float bevel, const Color& color) {
    Shadow([&](MeshBuilder& coarse) {
        // The coarse copy gets the plain box, 6 faces in place of 26.
        if (!SmallPart(max - min)) coarse.Box(min, max, color);
    });
    Nested nested(depth_);
    Vec3 center = (min + max) * 0.5f;
    Vec3 half = (max - min) * 0.5f;
    // Keeps the cuts from meeting in the middle of the thinnest side: a box 1 x 1 x 0.2 has a
    // smallest half of 0.1, so its bevel is at most 0.045.
    bevel = std::min(bevel, 0.45f * std::min({half.x, half.y, half.z}));
    if (bevel <= 0) {
        // Already nested here, so this call does not lay a second box in the coarse copy.
        Box(min, max, color);
        return;
    }
    // The corner (sx, sy, sz) is cut into three points, one on each main face it touches.
    auto point = [&](int onAxis, const std::array<int, 3>& s) {
        // With centre 0, halves 0.5 and bevel 0.1, corner (1, 1, 1) gives (0.5, 0.4, 0.4) on the x
        // face and (0.4, 0.5, 0.4) on the y face.
        Vec3 p;
        for (int k = 0; k < 3; ++k)
            p[k] = center[k] + static_cast<float>(s[static_cast<size_t>(k)]) * (k == onAxis ? half[k] : half[k] - bevel);
        return p;
    };
    // The sign pairs go round the square, so neighbours in the list are neighbours on the rim;
    // another order would make the quad cross itself.
    const std::array<std::pair<int, int>, 4> around{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (int axis = 0; axis < 3; ++axis) {
        int a = (axis + 1) % 3, b = (axis + 2) % 3;
        for (int sign : {-1, 1}) {
            std::array<Vec3, 4> rim;
            for (size_t i = 0; i < 4; ++i) {
                std::array<int, 3> s{};
                s[static_cast<size_t>(axis)] = sign;
                s[static_cast<size_t>(a)] = around[i].first;
                s[static_cast<size_t>(b)] = around[i].second;
                rim[i] = point(axis, s);
            }
            Face(rim, center, color);
        }
    }
    // Edge strips between two main faces, along the third axis.
    for (int free = 0; free < 3; ++free) {
        int a = (free + 1) % 3, b = (free + 2) % 3;
        for (auto [sa, sb] : around) {
            std::array<int, 3> lo{}, hi{};
            lo[static_cast<size_t>(a)] = hi[static_cast<size_t>(a)] = sa;
            lo[static_cast<size_t>(b)] = hi[static_cast<size_t>(b)] = sb;
            lo[static_cast<size_t>(free)] = -1;
            hi[static_cast<size_t>(free)] = 1;
            // Goes along one main face and back along the other, which keeps the strip's rim from
            // crossing.
            std::array<Vec3, 4> rim{point(a, lo), point(a, hi), point(b, hi), point(b, lo)};
            Face(rim, center, color);
        }
    }
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            for (int sz : {-1, 1}) {
                std::array<int, 3> s{sx, sy, sz};
                // The cut corner is the triangle between its points on the x, y and z faces; eight
                // of these close the gaps the strips leave.
                std::array<Vec3, 3> rim{point(0, s), point(1, s), point(2, s)};
                Face(rim, center, color);
            }
}

void MeshBuilder::Block(const Quad& bottom, const Quad& top, const Color& color) {
    Shadow([&](MeshBuilder& coarse) { coarse.Block(bottom, top, color); });
    Nested nested(depth_);
    std::array<Vec3, 8> all{bottom[0], bottom[1], bottom[2], bottom[3], top[0], top[1], top[2], top[3]};
    // The mean of the eight corners lies inside a convex solid, which is what Face needs to turn
    // all six sides outward.
    Vec3 inside = Centroid(all);
    Face(bottom, inside, color);
    Face(top, inside, color);
    for (size_t i = 0; i < 4; ++i) {
        size_t j = (i + 1) % 4;
        // Joins corners by index, so bottom[i] must lie under top[i] or the sides twist. Where two
        // corners coincide, as in a wedge, the empty triangles are dropped further down.
        std::array<Vec3, 4> side{bottom[i], bottom[j], top[j], top[i]};
        Face(side, inside, color);
    }
}

void MeshBuilder::Tube(const Vec3& base, const Vec3& axisIn, float length, float r0, float r1, int segments,
                       const Color& color, bool smooth, const Vec3& seam, bool baseCap) {
    Shadow([&](MeshBuilder& coarse) {
        // The thicker end counts. A length of 0.04 with radius 0.05 measures 0.04 x 0.1 x 0.1:
        // long enough for kShadowDisc, yet still a small part, so it casts no shadow.
        const float across = 2 * std::max(r0, r1);
        if (length >= kShadowDisc && !SmallPart({length, across, across}))
            coarse.Tube(base, axisIn, length, r0, r1, std::min(segments, kShadowSegments), color, smooth, seam, baseCap);
    });
    Nested nested(depth_);
    segments = std::max(segments, 3);
    Vec3 axis = glm::normalize(axisIn);
    // The ring starts at angle 0 along u, so this puts the first rim vertex on the seam side.
    Vec3 u = Perpendicular(axis, seam);
    Vec3 v = glm::cross(axis, u);
    Vec3 tip = base + axis * length;
    std::vector<Vec3> dirs, ring0, ring1;
    for (int k = 0; k < segments; ++k) {
        // k stops short of a full turn, so the first point is not repeated; the wrap to index 0
        // below closes the ring.
        float t = 2.0f * eng::kPi * static_cast<float>(k) / static_cast<float>(segments);
        Vec3 d = u * std::cos(t) + v * std::sin(t);
        dirs.push_back(d);
        ring0.push_back(base + d * r0);
        ring1.push_back(tip + d * r1);
    }
    Vec3 middle = base + axis * (length * 0.5f);
    // Perpendicular to the slanted side: with length 1, r0 1 and r1 0 it is d + axis, leaning 45
    // degrees toward the tip. Equal radii leave it pointing straight out.
    auto sideNormal = [&](const Vec3& d) { return glm::normalize(d * length + axis * (r0 - r1)); };
    for (size_t k = 0; k < dirs.size(); ++k) {
        size_t j = (k + 1) % dirs.size();
        if (!smooth) {
            // At a radius of almost zero the far ring shrinks to the tip, so the side is a
            // triangle.
            if (r1 > 1e-5f) {
                std::array<Vec3, 4> side{ring0[k], ring0[j], ring1[j], ring1[k]};
                Face(side, middle, color);
            } else {
                std::array<Vec3, 3> side{ring0[k], ring0[j], tip};
                Face(side, middle, color);
            }
            continue;
        }
        // Neighbouring sides use the same normal along their common edge, which makes the shading
        // run round without a crease.
        Vec3 nk = sideNormal(dirs[k]), nj = sideNormal(dirs[j]);
        Triangle(ring0[k], ring0[j], ring1[j], nk, nj, nj, color);
        if (r1 > 1e-5f) Triangle(ring0[k], ring1[j], ring1[k], nk, nj, nk, color);
        else Triangle(ring0[k], ring0[j], tip, nk, nj, glm::normalize(nk + nj), color);
    }
    // Caps go through Face and get a flat normal of their own, so the rim stays a hard edge even
    // on a smooth tube.
    if (baseCap && r0 > 1e-5f) Face(ring0, middle, color);
    if (r1 > 1e-5f) Face(ring1, middle, color);
}

void MeshBuilder::Disc(const Vec3& center, const Vec3& normalIn, float radius, int segments, const Color& color) {
    // Raises the depth without forwarding anything, which keeps the disc out of the coarse copy.
    Nested nested(depth_);
    segments = std::max(segments, 3);
    const Vec3 normal = glm::normalize(normalIn);
    // The same hint as Tube's default seam, so a disc and a tube with equal direction and segment
    // count have their rim corners in line.
    const Vec3 u = Perpendicular(normal, {0, -1, 0});
    const Vec3 v = glm::cross(normal, u);
    std::vector<Vec3> rim;
    for (int k = 0; k < segments; ++k) {
        float t = 2.0f * eng::kPi * static_cast<float>(k) / static_cast<float>(segments);
        rim.push_back(center + (u * std::cos(t) + v * std::sin(t)) * radius);
    }
    Face(rim, center - normal, color);
}

void MeshBuilder::Ball(const Vec3& center, const Vec3& radii, const Color& color, bool smooth, int subdivisions) {
    Shadow([&](MeshBuilder& coarse) {
        if (!SmallPart(radii * 2.0f)) coarse.Ball(center, radii, color, false, 0);
    });
    Nested nested(depth_);
    // The golden ratio: the twelve points built from 1 and t are the corners of a regular
    // icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vec3> points{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                             {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : points) p = glm::normalize(p);
    std::vector<std::array<uint32_t, 3>> faces{
        {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Each pass cuts every triangle into four: 20, 80, 320.
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
        auto middle = [&](uint32_t a, uint32_t b) {
            // Two triangles walk their common edge in opposite directions; sorting the ends lets
            // both find the same midpoint. minmax returns references, so a and b must outlive the
            // key.
            auto key = std::minmax(a, b);
            auto found = middles.find(key);
            if (found != middles.end()) return found->second;
            // Normalizing lifts the midpoint from the flat edge onto the unit sphere.
            points.push_back(glm::normalize(points[a] + points[b]));
            uint32_t index = static_cast<uint32_t>(points.size() - 1);
            middles.emplace(key, index);
            return index;
        };
        std::vector<std::array<uint32_t, 3>> finer;
        for (auto [a, b, c] : faces) {
            uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
            finer.push_back({a, ab, ca});
            finer.push_back({b, bc, ab});
            finer.push_back({c, ca, bc});
            finer.push_back({ab, bc, ca});
        }
        faces = std::move(finer);
    }
    auto position = [&](uint32_t i) { return center + points[i] * radii; };
    // A unit sphere point divided by the radii gives the ellipsoid's normal: with radii (2, 1, 1),
    // (0.6, 0.8, 0) becomes (0.3, 0.8, 0) before normalizing. No radius may be zero.
    auto normal = [&](uint32_t i) { return glm::normalize(points[i] / radii); };
    for (auto [a, b, c] : faces) {
        Vec3 pa = position(a), pb = position(b), pc = position(c);
        if (smooth) {
            Triangle(pa, pb, pc, normal(a), normal(b), normal(c), color);
        } else {
            std::array<Vec3, 3> rim{pa, pb, pc};
            Face(rim, center, color);
        }
    }
}

void MeshBuilder::Patch(const Quad& quad, const Vec3& outward, float u0, float u1, float v0, float v1,
                        const Color& color, float lift) {
    Nested nested(depth_);
    Vec3 n = RimNormal(quad);
    if (glm::length(n) < kMinArea) return;
    n = glm::normalize(n);
    // The quad may be wound either way; the lift has to go outward regardless.
    if (glm::dot(n, outward) < 0) n = -n;
    // Finds u on the bottom and top edges, then goes v of the way between them, so the patch
    // follows a tapering quad. On a 2 x 1 rectangle, u 0.25 and v 0.5 land at (0.5, 0.5).
    auto at = [&](float u, float v) {
        Vec3 bottom = glm::mix(quad[0], quad[1], u);
        Vec3 top = glm::mix(quad[3], quad[2], u);
        return glm::mix(bottom, top, v) + n * lift;
    };
    Facing({at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)}, n, color);
}

void MeshBuilder::Decal(int axis, int sign, float plane, const Vec2& lo, const Vec2& hi, const Color& color,
                        float lift) {
    Nested nested(depth_);
    Vec3 min, max;
    // Must pick the same axes as BoxSide, or lo and hi would span the wrong directions.
    int u = axis == 0 ? 2 : 0;
    int v = axis == 1 ? 2 : 1;
    // A box of no thickness, so BoxSide finds the same plane for either sign. Plane 1 with sign -1
    // and lift 0.005 lies at 0.995.
    min[axis] = max[axis] = plane + static_cast<float>(sign) * lift;
    min[u] = lo.x;
    max[u] = hi.x;
    min[v] = lo.y;
    max[v] = hi.y;
    Facing(BoxSide(min, max, axis, sign), AxisSign(axis, sign), color);
}

std::shared_ptr<eng::Mesh> MeshBuilder::Build(const std::string& name) const {
    // Triangles are laid down with vertices of their own; corners that agree in every attribute
    // become one vertex, so the GPU shades each once (the faceted look keeps its hard edges,
    // whose corners differ in their normals).
    std::vector<Vec3> positions, normals;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    // An open-addressing table of the distinct corners, at most half full.
    size_t slotCount = 16;
    while (slotCount < positions_.size() * 2) slotCount *= 2;
    std::vector<uint32_t> slots(slotCount, 0); // index + 1 into `corners`; 0 for empty
    std::vector<Corner> corners;
    std::vector<uint32_t> remap(positions_.size());
    for (size_t i = 0; i < positions_.size(); ++i) {
        const Corner corner = CornerOf(positions_[i], normals_[i], colors_[i], uvs_[i]);
        // The slot count is a power of two, so the mask acts as a remainder: 10 corners get 32
        // slots and a mask of 31.
        size_t slot = HashOf(corner) & (slotCount - 1);
        while (slots[slot] != 0 && corners[slots[slot] - 1] != corner) slot = (slot + 1) & (slotCount - 1);
        if (slots[slot] == 0) {
            // `corners` and the four output arrays grow together, so a position in one is the
            // vertex index in all.
            corners.push_back(corner);
            slots[slot] = static_cast<uint32_t>(corners.size());
            positions.push_back(positions_[i]);
            normals.push_back(normals_[i]);
            colors.push_back(colors_[i]);
            uvs.push_back(uvs_[i]);
        }
        remap[i] = slots[slot] - 1;
    }
    auto mesh = std::make_shared<eng::Mesh>(name);
    // The coarse builder has no shadow_, so this goes one level deep.
    if (shadow_) mesh->shadowCaster = shadow_->Build(name + " shadow");
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetUVs(std::move(uvs));
    for (size_t s = 0; s < indices_.size(); ++s) {
        std::vector<uint32_t> indices;
        indices.reserve(indices_[s].size());
        // Only the vertex numbers change; triangles keep their order and sub-mesh, and an empty
        // sub-mesh keeps its number.
        for (uint32_t i : indices_[s]) indices.push_back(remap[i]);
        mesh->SetIndices(std::move(indices), static_cast<int>(s));
    }
    return mesh;
}
