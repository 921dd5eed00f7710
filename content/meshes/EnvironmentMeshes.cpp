// The pieces the environment is laid out with: lot, open ground, curbs, roads and scenery.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "content/meshes/Foliage.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"
#include "content/meshes/Meshes.h"
#include "engine/core/Log.h"

using eng::Color;
using eng::Vec2;
using eng::Vec3;

namespace {

// Shared by the window frames and by the light strip across the front of the shop.
const Color kFrame{0.97f, 0.97f, 0.95f};

// Hex floats (%a) write each value exactly, so two sizes that differ only in the last bit get
// different cache keys; a rounded decimal could hand one size the mesh of another.
std::string SizeKey(float a, float b) {
    char text[64];
    std::snprintf(text, sizeof text, "%a,%a", static_cast<double>(a), static_cast<double>(b));
    return text;
}

// A slab whose top is `top` and whose sides are `side`.
void Slab(MeshBuilder& mesh, const Vec3& min, const Vec3& max, const Color& top, const Color& side) {
    Vec3 centre = (min + max) * 0.5f;
    // Axis 1 with sign +1 is the upper face, the only one of the six that takes `top`; the other
    // five take `side`, the bottom included.
    for (int axis = 0; axis < 3; ++axis)
        for (int sign : {-1, 1}) mesh.Face(BoxSide(min, max, axis, sign), centre, axis == 1 && sign > 0 ? top : side);
}

// A window with a light frame on the face `axis`/`sign` at `plane`.
void Window(MeshBuilder& mesh, int axis, int sign, float plane, Vec2 lo, Vec2 hi, const Color& glass) {
    // The frame is one larger rectangle behind the glass, so 0.035 of it shows on each side. The
    // glass gets an explicit lift of two patch lifts while the frame keeps the default one: on one
    // shared plane the two would flicker.
    const Vec2 border{0.035f, 0.035f};
    mesh.Decal(axis, sign, plane, lo - border, hi + border, kFrame);
    mesh.Decal(axis, sign, plane, lo, hi, glass, 2 * MeshBuilder::kPatchLift);
}

// Two roof planes meeting at a ridge along x, with gables in the wall colour below them.
void GableRoof(MeshBuilder& mesh, float halfX, float halfZ, float eaves, float ridge, const Color& wall,
               const Color& roof) {
    // `peak` has the four corners of `base` squeezed onto the two ends of the ridge, so the block
    // becomes a wedge whose ends are the triangular gables. Keep the corner order of both quads in
    // step, since corner i of one belongs to corner i of the other.
    Quad base{Vec3{-halfX, eaves, -halfZ}, Vec3{halfX, eaves, -halfZ}, Vec3{halfX, eaves, halfZ},
              Vec3{-halfX, eaves, halfZ}};
    Quad peak{Vec3{-halfX, ridge, 0}, Vec3{halfX, ridge, 0}, Vec3{halfX, ridge, 0}, Vec3{-halfX, ridge, 0}};
    mesh.Block(base, peak, wall);
    const float over = 0.1f, thick = 0.07f;
    // Fall in height per unit of z; halfZ must not be zero. The overhang goes on down the same
    // slope, so the roof plane still passes through the top edge of the wall. For the cottage:
    // 0.52 / 0.68 = 0.765, so the lower edge lies at z = 0.78 and y = 0.9 - 0.0765 = 0.8235.
    float slope = (ridge - eaves) / halfZ;
    for (float s : {-1.0f, 1.0f}) {
        float z = s * (halfZ + over);
        float y = eaves - over * slope;
        Quad under{Vec3{-halfX - over, y, z}, Vec3{halfX + over, y, z}, Vec3{halfX + over, ridge, 0},
                   Vec3{-halfX - over, ridge, 0}};
        Quad over_{under[0] + Vec3{0, thick, 0}, under[1] + Vec3{0, thick, 0}, under[2] + Vec3{0, thick, 0},
                   under[3] + Vec3{0, thick, 0}};
        mesh.Block(under, over_, roof);
    }
}

std::shared_ptr<eng::Mesh> Cottage(const EnvironmentPalette& p) {
    MeshBuilder mesh;
    // The modulo lets a palette with fewer than three walls or roofs serve all the houses by
    // reusing colours. Both lists need at least one entry, or this divides by zero.
    const Color& wall = p.walls[0 % p.walls.size()];
    const Color& roof = p.roofs[0 % p.roofs.size()];
    // The roof, the door and the windows repeat these extents as plain numbers (0.78, 0.68, 0.9).
    // Change them together, or the decals float off the wall or vanish inside it.
    mesh.BevelBox({-0.78f, 0, -0.68f}, {0.78f, 0.9f, 0.68f}, 0.03f, wall);
    GableRoof(mesh, 0.78f, 0.68f, 0.9f, 1.42f, wall, roof);
    // The box starts below the roof so that no gap shows under it: the rear slope is at y = 1.42 -
    // 0.765 * 0.45 = 1.08 at the box's back edge, and its foot is at 1.0.
    mesh.BevelBox({0.3f, 1.0f, -0.45f}, {0.48f, 1.62f, -0.27f}, 0.02f, Shade(roof, 0.8f));
    mesh.Decal(2, 1, 0.68f, {-0.14f, 0.0f}, {0.14f, 0.56f}, p.door);
    for (float x : {-0.45f, 0.45f}) Window(mesh, 2, 1, 0.68f, {x - 0.15f, 0.36f}, {x + 0.15f, 0.66f}, p.window);
    for (int s : {-1, 1}) Window(mesh, 0, s, static_cast<float>(s) * 0.78f, {-0.18f, 0.36f}, {0.18f, 0.66f}, p.window);
    mesh.BevelBox({-0.22f, 0, 0.68f}, {0.22f, 0.05f, 0.86f}, 0.015f, p.stone);
    return mesh.Build("House0");
}

std::shared_ptr<eng::Mesh> TallHouse(const EnvironmentPalette& p) {
    MeshBuilder mesh;
    const Color& wall = p.walls[1 % p.walls.size()];
    const Color& roof = p.roofs[1 % p.roofs.size()];
    mesh.BevelBox({-0.8f, 0, -0.72f}, {0.8f, 1.5f, 0.72f}, 0.03f, wall);
    // A band standing 0.02 out of the walls. It fits between the window rows, whose frames end at
    // 0.6 + 0.035 = 0.635 below and start at 0.98 - 0.035 = 0.945 above.
    mesh.BevelBox({-0.82f, 0.72f, -0.74f}, {0.82f, 0.78f, 0.74f}, 0.01f, Shade(wall, 0.9f));
    GableRoof(mesh, 0.8f, 0.72f, 1.5f, 2.0f, wall, roof);
    mesh.Decal(2, 1, 0.72f, {-0.15f, 0.0f}, {0.15f, 0.58f}, p.door);
    for (float x : {-0.5f, 0.5f}) Window(mesh, 2, 1, 0.72f, {x - 0.14f, 0.32f}, {x + 0.14f, 0.6f}, p.window);
    for (float x : {-0.45f, 0.0f, 0.45f}) Window(mesh, 2, 1, 0.72f, {x - 0.12f, 0.98f}, {x + 0.12f, 1.28f}, p.window);
    for (int s : {-1, 1})
        for (float y : {0.32f, 0.98f})
            Window(mesh, 0, s, static_cast<float>(s) * 0.8f, {-0.16f, y}, {0.16f, y + 0.28f}, p.window);
    return mesh.Build("House1");
}

std::shared_ptr<eng::Mesh> Shop(const EnvironmentPalette& p) {
    MeshBuilder mesh;
    const Color& wall = p.walls[2 % p.walls.size()];
    const Color& roof = p.roofs[2 % p.roofs.size()];
    mesh.BevelBox({-0.9f, 0, -0.8f}, {0.9f, 1.0f, 0.8f}, 0.03f, wall);
    // A flat roof in place of GableRoof: a slab that overhangs the walls by 0.04 all round and
    // carries the small box of the next line at its top, y = 1.1.
    mesh.BevelBox({-0.94f, 1.0f, -0.84f}, {0.94f, 1.1f, 0.84f}, 0.02f, roof);
    mesh.BevelBox({-0.5f, 1.1f, -0.4f}, {-0.1f, 1.3f, -0.1f}, 0.02f, Shade(p.stone, 0.9f));
    Window(mesh, 2, 1, 0.8f, {-0.75f, 0.22f}, {0.15f, 0.68f}, p.window);
    mesh.Decal(2, 1, 0.8f, {0.35f, 0.0f}, {0.68f, 0.64f}, p.door);
    mesh.Decal(2, 1, 0.8f, {-0.8f, 0.8f}, {0.8f, 0.94f}, kFrame);
    // A striped awning over the shop window.
    const int stripes = 6;
    // Each stripe is 1.06 / 6 = 0.177 wide. The awning reaches past the window, which spans -0.75
    // to 0.15, on both sides.
    const float x0 = -0.82f, x1 = 0.24f, each = (x1 - x0) / stripes;
    for (int i = 0; i < stripes; ++i) {
        float a = x0 + each * static_cast<float>(i), b = a + each;
        // Slopes from y = 0.86 at the wall down to 0.7 at z = 0.98; the top is the same quad
        // raised by 0.03.
        Quad under{Vec3{a, 0.86f, 0.8f}, Vec3{b, 0.86f, 0.8f}, Vec3{b, 0.7f, 0.98f}, Vec3{a, 0.7f, 0.98f}};
        Quad top{under[0] + Vec3{0, 0.03f, 0}, under[1] + Vec3{0, 0.03f, 0}, under[2] + Vec3{0, 0.03f, 0},
                 under[3] + Vec3{0, 0.03f, 0}};
        mesh.Block(under, top, i % 2 ? p.stripeB : p.stripeA);
    }
    for (int s : {-1, 1}) Window(mesh, 0, s, static_cast<float>(s) * 0.9f, {-0.3f, 0.4f}, {0.3f, 0.7f}, p.window);
    return mesh.Build("House2");
}

using SceneryMaker = std::shared_ptr<eng::Mesh> (*)(const EnvironmentPalette&);

// In C++ the remainder of a negative number is negative, hence the second step: for count 3, -1
// gives -1 + 3 = 2, and 7 gives 1 + 3 = 4, then 1. `count` must be positive.
int Wrap(int variant, int count) { return ((variant % count) + count) % count; }

// The skin is resolved first, and the resolved name goes into both the key and the palette lookup,
// so skins that are drawn alike share one mesh. Everything else that shapes the mesh must be in
// `key`. Some makers capture their caller's locals by reference, so `make` must not be kept beyond
// this call.
std::shared_ptr<eng::Mesh> CachedPiece(const std::string& key, const std::string& skin,
                                       const std::function<std::shared_ptr<eng::Mesh>(const EnvironmentPalette&)>& make) {
    const std::string& drawn = DrawnEnvironmentSkin(skin);
    return CachedMesh("environment/" + key + "/" + drawn, [&] { return make(GetEnvironmentPalette(drawn)); });
}

} // namespace

// If either side is not positive both become 1, so 5 x 0 gives 1 x 1. This comes before the key is
// made, so the key names the size really built.
std::shared_ptr<eng::Mesh> MakeLotGroundMesh(int width, int depth, const std::string& environmentSkin) {
    if (width <= 0 || depth <= 0) {
        eng::Log::Error("lot of " + std::to_string(width) + " x " + std::to_string(depth) + " cells; using 1 x 1");
        width = depth = 1;
    }
    return CachedPiece("lot/" + std::to_string(width) + "x" + std::to_string(depth), environmentSkin,
                       [&](const EnvironmentPalette& p) {
                           MeshBuilder mesh;
                           // The frame moves the corner-based quad so that the lot is centred: 6 x
                           // 4 cells span x from -3 to 3 and z from -2 to 2.
                           float w = static_cast<float>(width), d = static_cast<float>(depth);
                           // Built from the corner so that the top's UVs count cells.
                           mesh.SetFrame(glm::translate(eng::Mat4(1.0f), Vec3{-w * 0.5f, 0, -d * 0.5f}));
                           // The top alone: the parking areas overlap, one raised a little,
                           // and its sides would draw a line across the lot in the outline pass.
                           mesh.Facing(BoxSide({0, 0, 0}, {w, 0, d}, 1, 1), {0, 1, 0}, p.lot);
                           return mesh.Build("Lot");
                       });
}

std::shared_ptr<eng::Mesh> MakeGroundMesh(float width, float depth, const std::string& environmentSkin) {
    // Clamped before the key is formed, so all sizes at or below 0.01 share one entry.
    width = std::max(width, 0.01f);
    depth = std::max(depth, 0.01f);
    return CachedPiece("ground/" + SizeKey(width, depth), environmentSkin, [&](const EnvironmentPalette& p) {
        MeshBuilder mesh;
        Slab(mesh, {-width * 0.5f, kGroundSurfaceY - 0.2f, -depth * 0.5f}, {width * 0.5f, kGroundSurfaceY, depth * 0.5f},
             p.ground, p.groundEdge);
        return mesh.Build("Ground");
    });
}

std::shared_ptr<eng::Mesh> MakeCurbMesh(const std::string& environmentSkin) {
    return CachedPiece("curb", environmentSkin, [](const EnvironmentPalette& p) {
        MeshBuilder mesh;
        // One unit long, centred in x. The top decal is inset by the bevel to stay on the flat
        // part: it runs from -0.485 to 0.485.
        const float half = kCurbDepth / 2, bevel = 0.015f;
        mesh.BevelBox({-0.5f, 0, -half}, {0.5f, kCurbHeight, half}, bevel, p.curb);
        mesh.Decal(1, 1, kCurbHeight, {-0.5f + bevel, -half + bevel}, {0.5f - bevel, half - bevel}, p.curbTop);
        return mesh.Build("Curb");
    });
}

std::shared_ptr<eng::Mesh> MakeRoadMesh(float length, float width, const std::string& environmentSkin) {
    length = std::max(length, 0.01f);
    width = std::max(width, 0.3f);
    return CachedPiece("road/" + SizeKey(length, width), environmentSkin, [&](const EnvironmentPalette& p) {
        MeshBuilder mesh;
        float hx = length * 0.5f, hz = width * 0.5f, top = kRoadSurfaceY;
        // The top alone, as the lot: sides a hundredth above the ground would dot the outline.
        mesh.Facing(BoxSide({-hx, top, -hz}, {hx, top, hz}, 1, 1), {0, 1, 0}, p.road);
        // Dashes of half a cell every cell, centred on whole cells from the middle.
        for (float x = -std::floor(hx); x <= hx; x += 1.0f) {
            // Cuts the dash off at the road's ends. With length 4, hx is 2 and x runs from -2 to
            // 2: the outer dashes keep only their inner 0.25. With length 5 all five dashes are
            // whole.
            float a = std::max(x - 0.25f, -hx), b = std::min(x + 0.25f, hx);
            if (b > a) mesh.Decal(1, 1, top, {a, -0.04f}, {b, 0.04f}, p.roadLine);
        }
        // No edge lines: the roads cross each other at the lot's corners.
        return mesh.Build("Road");
    });
}

std::shared_ptr<eng::Mesh> MakeHouseMesh(int variant, const std::string& environmentSkin) {
    // The position in this array is the variant number. Raising kHouseVariants without adding a
    // maker would leave a null entry at the end.
    static const SceneryMaker houses[kHouseVariants] = {&Cottage, &TallHouse, &Shop};
    int v = Wrap(variant, kHouseVariants);
    return CachedPiece("house/" + std::to_string(v), environmentSkin, houses[v]);
}

std::shared_ptr<eng::Mesh> MakeSceneryTreeMesh(int variant, const std::string& environmentSkin) {
    int v = Wrap(variant, kSceneryTreeVariants);
    // Palms win over snow if a palette sets both. The two palms lean opposite ways, so they do not
    // look like one model at two sizes.
    return CachedPiece("tree/" + std::to_string(v), environmentSkin, [v](const EnvironmentPalette& p) {
        MeshBuilder mesh;
        if (p.palms) AddPalm(mesh, p, v == 0 ? 1.0f : 0.9f, v == 0 ? 0.4f : -0.5f);
        else if (p.snow) AddSnowyPine(mesh, p, v == 0 ? 1.15f : 1.0f);
        else if (v == 0) AddRoundTree(mesh, p, 1.3f);
        else AddConifer(mesh, p, 1.1f);
        return mesh.Build("SceneryTree" + std::to_string(v));
    });
}

std::shared_ptr<eng::Mesh> MakeBushMesh(int variant, const std::string& environmentSkin) {
    int v = Wrap(variant, kBushVariants);
    return CachedPiece("bush/" + std::to_string(v), environmentSkin, [v](const EnvironmentPalette& p) {
        MeshBuilder mesh;
        // Only variant 1 asks for flowers, and AddBush drops them for a snowy palette.
        AddBush(mesh, p, 1.2f, v == 1);
        return mesh.Build("Bush" + std::to_string(v));
    });
}

// Read by MakeLampHeadMesh to place its ball, which spans y from 1.98 to 2.12 and so just touches
// the underside of the box at the end of the lamp's arm. Move the two together.
eng::Vec3 StreetLampLight() { return {0.7f, 2.05f, 0}; }

std::shared_ptr<eng::Mesh> MakeStreetLampMesh(const std::string& environmentSkin) {
    return CachedPiece("lamp", environmentSkin, [](const EnvironmentPalette& p) {
        MeshBuilder mesh;
        const Color post = Shade(p.stone, 0.6f);
        mesh.BevelBox({-0.12f, 0, -0.12f}, {0.12f, 0.12f, 0.12f}, 0.02f, post);
        // Starts at 0.1, inside the foot that ends at 0.12, and reaches 2.2, level with the top of
        // the arm.
        mesh.Tube({0, 0.1f, 0}, {0, 1, 0}, 2.1f, 0.05f, 0.04f, 8, post, false);
        mesh.Box({-0.03f, 2.14f, -0.03f}, {0.75f, 2.2f, 0.03f}, post);
        mesh.Box({0.6f, 2.12f, -0.1f}, {0.8f, 2.22f, 0.1f}, post);
        return mesh.Build("StreetLamp");
    });
}

std::shared_ptr<eng::Mesh> MakeLampHeadMesh(const std::string& environmentSkin) {
    return CachedPiece("lampHead", environmentSkin, [](const EnvironmentPalette& p) {
        MeshBuilder mesh;
        mesh.Ball(StreetLampLight(), Vec3{0.11f, 0.07f, 0.11f}, p.window, true);
        return mesh.Build("LampHead");
    });
}
