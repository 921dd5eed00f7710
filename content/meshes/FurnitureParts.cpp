/*
 * Adds common furniture parts to a caller's mesh builder, and picks the maker for a kind from a
 * table. BuildFurniturePiece creates the builder, lets the table's function fill it and builds the
 * mesh. The other functions only append geometry, and of these Leaf alone touches the builder's
 * frame.
 */
#include "content/meshes/FurnitureParts.h"

#include <array>
#include <cmath>

using eng::Color;
using eng::Vec3;

void SquareLegs(MeshBuilder& mesh, float x0, float x1, float z0, float z1, float height, float side, const Color& color) {
    // Subtracting `side` keeps the far legs' outer faces on x1 and z1.
    for (float x : {x0, x1 - side})
        for (float z : {z0, z1 - side}) mesh.Box({x, 0, z}, {x + side, height, z + side}, color);
}

void RoundLegs(MeshBuilder& mesh, float x0, float x1, float z0, float z1, float height, float top, float bottom,
               const Color& color) {
    // Inset by the top radius; a larger `bottom` would reach past the bounds.
    for (float x : {x0 + top, x1 - top})
        for (float z : {z0 + top, z1 - top}) mesh.Tube({x, 0, z}, {0, 1, 0}, height, bottom, top, 8, color);
}

void BookRow(MeshBuilder& mesh, float x0, float x1, float y, float z, float depth, float maxHeight, int seed) {
    static const std::array<Color, 6> kSpines{Color{0.75f, 0.22f, 0.2f, 1}, Color{0.2f, 0.42f, 0.7f, 1},
                                              Color{0.93f, 0.78f, 0.3f, 1}, Color{0.28f, 0.6f, 0.38f, 1},
                                              Color{0.92f, 0.9f, 0.84f, 1}, Color{0.5f, 0.3f, 0.55f, 1}};
    // Unsigned arithmetic wraps by definition, so a seed gives the same row every time.
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 12345u;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 16) & 0x7fff) / 32767.0f;
    };
    float x = x0;
    while (x < x1 - 0.04f) {
        const float w = 0.04f + 0.04f * next();
        const float h = maxHeight * (0.7f + 0.3f * next());
        // A book that would pass x1 ends the row.
        if (x + w > x1) break;
        // `next` can return exactly 1; 5.99 keeps the index at 5 or below for the six colours.
        mesh.Box({x, y, z - depth}, {x + w, y + h, z}, kSpines[static_cast<size_t>(next() * 5.99f)]);
        x += w + 0.005f;
        // Now and then a gap.
        if (next() > 0.85f) x += 0.06f;
    }
}

void WallFrame(MeshBuilder& mesh, float w, float h, float border, const Color& frame, const Color& inside) {
    const float half = w / 2, depth = 0.05f;
    mesh.Box({-half, 0, 0}, {half, border, depth}, frame);
    mesh.Box({-half, h - border, 0}, {half, h, depth}, frame);
    mesh.Box({-half, border, 0}, {-half + border, h - border, depth}, frame);
    mesh.Box({half - border, border, 0}, {half, h - border, depth}, frame);
    // Half as deep as the border, so the picture sits back in its frame.
    mesh.Box({-half + border, border, 0}, {half - border, h - border, depth * 0.5f}, inside);
}

// `direction` may have any length but zero. Near vertical, its cross product with the up axis
// would shrink towards zero, so the x axis serves as the side instead.
void Leaf(MeshBuilder& mesh, const Vec3& base, const Vec3& direction, float length, float width, const Color& color) {
    const Vec3 d = glm::normalize(direction);
    const Vec3 centre = base + d * (length / 2);
    // An ellipsoid lying along the direction: the builder's balls are axis-aligned, so the frame turns it.
    const Vec3 side = std::abs(d.y) > 0.9f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(Vec3(0, 1, 0), d));
    const Vec3 flat = glm::cross(d, side);
    eng::Mat4 frame(1.0f);
    frame[0] = eng::Vec4(side, 0);
    frame[1] = eng::Vec4(flat, 0);
    frame[2] = eng::Vec4(d, 0);
    frame[3] = eng::Vec4(centre, 1);
    mesh.SetFrame(frame);
    mesh.Ball({0, 0, 0}, {width / 2, width / 8, length / 2}, color);
    // Goes back to the identity, not to the earlier frame: a caller using its own must set it
    // again.
    mesh.SetFrame(eng::Mat4(1.0f));
}

// The first entry of that kind is used. Null means the table lacks it, the same answer on which
// MakeFurnitureMesh moves to the next room.
std::shared_ptr<eng::Mesh> BuildFurniturePiece(std::span<const FurniturePiece> pieces, const std::string& kind,
                                               int variant) {
    for (const FurniturePiece& piece : pieces)
        if (kind == piece.kind) {
            MeshBuilder mesh;
            piece.make(mesh, variant);
            return mesh.Build(kind + std::to_string(variant));
        }
    return nullptr;
}
