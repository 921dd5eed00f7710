#include "content/rooms/RoomShell.h"

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"

using eng::Color;
using eng::Vec2;
using eng::Vec3;

namespace {

constexpr float kH = kRoomHalf;
constexpr float kWall = 0.14f;  // thickness
constexpr float kSlab = 0.18f;  // the floor's thickness
constexpr float kBand = 0.95f;  // the lower wall band's top
constexpr float kSkirting = 0.1f;

void Floor(MeshBuilder& m, const RoomLook& look) {
    m.Box({-kH, -kSlab, -kH}, {kH + kWall, 0, kH + kWall}, look.floor);
    if (look.floorPattern == 0) { // planks running front to back, joints staggered
        for (int i = 1; i < 11; ++i) {
            const float x = -kH + i * 0.4f;
            m.Decal(1, 1, 0, {x - 0.012f, -kH}, {x + 0.012f, kH}, look.floorLine);
        }
        for (int i = 0; i < 11; ++i) {
            const float x = -kH + i * 0.4f, z = -kH + 0.7f + static_cast<float>((i * 7) % 5) * 0.55f;
            m.Decal(1, 1, 0, {x, z - 0.012f}, {x + 0.4f, z + 0.012f}, look.floorLine);
        }
    } else if (look.floorPattern == 1) { // chequered tiles
        const int n = 8;
        const float s = 2 * kH / n;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if ((i + j) % 2) m.Decal(1, 1, 0, {-kH + i * s, -kH + j * s}, {-kH + (i + 1) * s, -kH + (j + 1) * s}, look.floorLine);
    } else { // a fitted carpet with a border
        m.Decal(1, 1, 0, {-kH + 0.12f, -kH + 0.12f}, {kH - 0.12f, kH - 0.12f}, look.floorLine);
    }
}

void Walls(MeshBuilder& m, const RoomLook& look) {
    // Right wall (x = kH) and back wall (z = kH), meeting in the far corner.
    m.Box({kH, 0, -kH}, {kH + kWall, kWallHeight, kH + kWall}, look.wall);
    m.Box({-kH, 0, kH}, {kH, kWallHeight, kH + kWall}, look.wall);
    // Their inner faces: the lower band, its rail and the skirting.
    m.Decal(0, -1, kH, {-kH, 0}, {kH, kBand}, look.wallLower);
    m.Decal(2, -1, kH, {-kH, 0}, {kH, kBand}, look.wallLower);
    m.Box({kH - 0.03f, kBand, -kH}, {kH, kBand + 0.05f, kH}, look.trim);
    m.Box({-kH, kBand, kH - 0.03f}, {kH, kBand + 0.05f, kH}, look.trim);
    m.Box({kH - 0.025f, 0, -kH}, {kH, kSkirting, kH}, look.trim);
    m.Box({-kH, 0, kH - 0.025f}, {kH, kSkirting, kH}, look.trim);
    // A capping along the tops, and the cut edges of the slab in the trim colour.
    m.Box({kH - 0.01f, kWallHeight, -kH - 0.01f}, {kH + kWall + 0.01f, kWallHeight + 0.04f, kH + kWall + 0.01f}, look.trim);
    m.Box({-kH - 0.01f, kWallHeight, kH - 0.01f}, {kH, kWallHeight + 0.04f, kH + kWall + 0.01f}, look.trim);
    // A window in the back wall, right of centre: sky, frame and sill.
    const Vec2 lo{0.35f, 1.15f}, hi{1.35f, 2.2f};
    const Color sky{0.62f, 0.82f, 0.96f, 1};
    m.Decal(2, -1, kH, lo, hi, look.trim, 0.006f);
    m.Decal(2, -1, kH, lo + Vec2(0.06f), hi - Vec2(0.06f), sky, 0.012f);
    m.Box({(lo.x + hi.x) / 2 - 0.02f, lo.y, kH - 0.03f}, {(lo.x + hi.x) / 2 + 0.02f, hi.y, kH - 0.01f}, look.trim);
    m.Box({lo.x, (lo.y + hi.y) / 2 - 0.02f, kH - 0.03f}, {hi.x, (lo.y + hi.y) / 2 + 0.02f, kH - 0.01f}, look.trim);
    m.Box({lo.x - 0.08f, lo.y - 0.06f, kH - 0.12f}, {hi.x + 0.08f, lo.y, kH}, look.trim);
}

} // namespace

std::shared_ptr<eng::Mesh> MakeRoomShellMesh(const RoomDesign& room) {
    return CachedMesh("room/" + room.name, [&] {
        MeshBuilder m;
        Floor(m, room.look);
        Walls(m, room.look);
        return m.Build(room.name + "Shell");
    });
}
