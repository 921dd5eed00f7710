// The car kinds. Bodies keep about a tenth of a cell clear of their footprint's sides so that
// parked neighbours read as separate cars; wheels touch the ground at y = 0.
#include <algorithm>
#include <cmath>
#include <map>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"
#include "content/meshes/Meshes.h"
#include "engine/core/Log.h"

using eng::Color;
using eng::Vec2;
using eng::Vec3;

namespace {

// The lower body and what every car has on it, painted with one palette.
class CarParts {
public:
    explicit CarParts(const CarPalette& palette) : p(palette) {}

    MeshBuilder mesh;
    // Held by reference, so the palette must outlive this object. The makers below build and
    // finish the mesh within one call, while their caller's palette still exists.
    const CarPalette& p;

    // The choice of submesh holds for everything added afterwards until the other one is chosen,
    // so a part's place in the code decides whether it counts as paint or detail.
    void Paint() { mesh.SetSubMesh(kCarPaintSubMesh); }
    void Detail() { mesh.SetSubMesh(kCarDetailSubMesh); }

    // Leaves the detail submesh chosen, so windows, lights and markings can follow directly.
    // Another painted part needs Paint() again, as the pickup's bed walls do.
    void PaintedBox(const Vec3& min, const Vec3& max, float bevel) {
        Paint();
        mesh.BevelBox(min, max, bevel, p.body);
        Detail();
    }

    // Tyres with hub caps on the outside, the outer faces at ±outerX. The tyre's inner end
    // faces the other tyre under the body and is never seen; the cap is a disc just off the
    // tyre (its rim, a hundredth of a unit deep, would not show).
    void Wheels(float outerX, std::initializer_list<float> axles, float radius, float width) {
        Detail();
        for (float z : axles)
            for (float s : {-1.0f, 1.0f}) {
                Vec3 axis{s, 0, 0};
                // The tube starts at the inner end and grows outward along the signed axis. With
                // outerX 0.40 and width 0.12 the left tyre runs from x = -0.28 to -0.40. Its
                // centre is one radius up, which puts the tread on y = 0.
                mesh.Tube({s * (outerX - width), radius, z}, axis, width, radius, radius, 12, p.tyre, true, {0, -1, 0},
                          false);
                mesh.Disc({s * (outerX + 0.012f), radius, z}, axis, radius * 0.54f, 10, p.rim);
            }
    }

    // Head and tail lights, grille and bumpers on a body box of half width `half` whose ends are
    // at zBack and zFront; lights centred at height `lightY`.
    void Ends(float half, float zBack, float zFront, float bottom, float lightY, float bumperDepth = 0.05f) {
        Detail();
        // Lights take the part from 45 to 80 percent of the half width: for 0.38 that is x = 0.171
        // to 0.304. The grille stops at 35 percent, 0.133, so it never runs into them.
        float lx0 = half * 0.45f, lx1 = half * 0.80f, lh = 0.035f;
        for (float s : {-1.0f, 1.0f}) {
            // On the left side the signed values swap order, so min and max put them right again
            // for Box.
            float a = s * lx0, b = s * lx1;
            mesh.Box({std::min(a, b), lightY - lh, zFront - 0.02f}, {std::max(a, b), lightY + lh, zFront + 0.02f},
                     p.headlight);
            mesh.Box({std::min(a, b), lightY - lh, zBack - 0.02f}, {std::max(a, b), lightY + lh, zBack + 0.02f},
                     p.taillight);
        }
        mesh.Decal(2, 1, zFront, {-half * 0.35f, lightY - 0.05f}, {half * 0.35f, lightY + 0.03f}, p.trim);
        // The bumper is 0.01 wider than the body on each side and stands 0.035 beyond its end, so
        // it, not the body, sets the car's length: a half length of 0.92 becomes 0.955.
        mesh.BevelBox({-half - 0.01f, bottom - 0.02f, zFront - bumperDepth}, {half + 0.01f, bottom + 0.09f, zFront + 0.035f},
                      0.025f, p.trim);
        mesh.BevelBox({-half - 0.01f, bottom - 0.02f, zBack - 0.035f}, {half + 0.01f, bottom + 0.09f, zBack + bumperDepth},
                      0.025f, p.trim);
    }

    // Plain boxes: a bevel on a part this small is under a pixel at any zoom of the lot.
    void Mirrors(float x, float y, float z) {
        for (float s : {-1.0f, 1.0f}) {
            float a = s * x, b = s * (x + 0.07f);
            mesh.Box({std::min(a, b), y, z - 0.05f}, {std::max(a, b), y + 0.06f, z + 0.03f}, p.trim);
        }
    }
};

// A tapered glasshouse on the body: bottom and top of each end given along z.
struct Cabin {
    // The makers fill this struct by position, so reordering the members would change every cabin
    // without a compile error. New members belong at the end, with a default.
    float y0, y1;
    float halfBottom, halfTop;
    float zBack, zFront;       // at the bottom
    float zBackTop, zFrontTop; // at the top
    int sideWindows = 2;
    bool rearWindow = true;
};

void AddCabin(CarParts& car, const Cabin& c) {
    // Corners go round from back left to back right, front right and front left, in the same order
    // for bottom and top, so equal indices are the two ends of one pillar. The window quads below
    // rely on it.
    Quad bottom{Vec3{-c.halfBottom, c.y0, c.zBack}, Vec3{c.halfBottom, c.y0, c.zBack}, Vec3{c.halfBottom, c.y0, c.zFront},
                Vec3{-c.halfBottom, c.y0, c.zFront}};
    Quad top{Vec3{-c.halfTop, c.y1, c.zBackTop}, Vec3{c.halfTop, c.y1, c.zBackTop}, Vec3{c.halfTop, c.y1, c.zFrontTop},
             Vec3{-c.halfTop, c.y1, c.zFrontTop}};
    car.Paint();
    car.mesh.Block(bottom, top, car.p.body);
    car.Detail();
    Quad front{bottom[3], bottom[2], top[2], top[3]};
    Quad back{bottom[0], bottom[1], top[1], top[0]};
    // The four numbers are fractions of the face, across and then upward, so the glass follows the
    // slope and keeps a painted frame. This one covers 8 to 92 percent of the width and 12 to 86
    // percent of the height.
    car.mesh.Patch(front, {0, 0, 1}, 0.08f, 0.92f, 0.12f, 0.86f, car.p.glass);
    // The ambulance turns this off, because its cabin's back is inside the box behind it.
    if (c.rearWindow) car.mesh.Patch(back, {0, 0, -1}, 0.1f, 0.9f, 0.18f, 0.84f, car.p.glass);
    for (float s : {-1.0f, 1.0f}) {
        Quad side{Vec3{s * c.halfBottom, c.y0, c.zBack}, Vec3{s * c.halfBottom, c.y0, c.zFront},
                  Vec3{s * c.halfTop, c.y1, c.zFrontTop}, Vec3{s * c.halfTop, c.y1, c.zBackTop}};
        const float from = 0.07f, to = 0.93f, gap = 0.05f;
        // The windows share what the gaps leave of the span. Two get (0.86 - 0.05) / 2 = 0.405
        // each, at 0.07 to 0.475 and 0.525 to 0.93; three get about 0.253.
        float each = (to - from - gap * static_cast<float>(c.sideWindows - 1)) / static_cast<float>(c.sideWindows);
        for (int w = 0; w < c.sideWindows; ++w) {
            float u0 = from + static_cast<float>(w) * (each + gap);
            car.mesh.Patch(side, {s, 0, 0}, u0, u0 + each, 0.16f, 0.84f, car.p.glass);
        }
    }
}

// A plus sign drawn on the plane `axis` = `plane`; centre and size in the two other axes.
void Cross(MeshBuilder& mesh, int axis, int sign, float plane, Vec2 centre, float size, const Color& color) {
    // The upright takes the full height and the arms start at its edges, so no spot is covered
    // twice. A size of 0.36 gives h = 0.18 and t = 0.0576.
    float h = size * 0.5f, t = size * 0.16f;
    mesh.Decal(axis, sign, plane, centre + Vec2{-t, -h}, centre + Vec2{t, h}, color);
    mesh.Decal(axis, sign, plane, centre + Vec2{-h, -t}, centre + Vec2{-t, t}, color);
    mesh.Decal(axis, sign, plane, centre + Vec2{t, -t}, centre + Vec2{h, t}, color);
}

// The skin's markings on a painted body box, kept inside its bevel so they lie on the flat faces.
// `top` says whether the box's top shows (a cabin or cargo box may stand on part of it).
void SkinDetails(CarParts& car, const Vec3& min, const Vec3& max, float bevel, bool top = true) {
    // Over the kind's own decals (the truck's band and ribs, the bus's band).
    constexpr float kLift = 3 * MeshBuilder::kPatchLift;
    MeshBuilder& mesh = car.mesh;
    const CarPalette& p = car.p;
    car.Detail();
    // Bounds of the flat part of the sides, with 0.02 more to spare at the ends. For Car1x2, z
    // runs from -0.83 to 0.83 and y from 0.17 to 0.33, so length is 1.66 and height 0.16; the
    // examples below use these.
    const float z0 = min.z + bevel + 0.02f, z1 = max.z - bevel - 0.02f;
    const float y0 = min.y + bevel, y1 = max.y - bevel;
    const float length = z1 - z0, height = y1 - y0, zc = (z0 + z1) * 0.5f, yc = (y0 + y1) * 0.5f;
    // One number serves both sides, so the box must be centred on x = 0.
    const float half = max.x;
    switch (p.style) {
    case CarStyle::Plain:
        break;
    case CarStyle::Glow:
        for (int s : {-1, 1}) {
            // The strips reach 0.01 into the body and 0.025 out of it, and hang 0.035 below its
            // lower edge, so they show as a rim of light around the foot of the car.
            float a = static_cast<float>(s) * (half - 0.01f), b = static_cast<float>(s) * (half + 0.025f);
            mesh.Box({std::min(a, b), min.y - 0.035f, z0}, {std::max(a, b), min.y + 0.01f, z1}, p.accent);
        }
        mesh.Box({-half + bevel, min.y - 0.035f, max.z - 0.01f}, {half - bevel, min.y + 0.01f, max.z + 0.025f}, p.accent);
        mesh.Box({-half + bevel, min.y - 0.035f, min.z - 0.025f}, {half - bevel, min.y + 0.01f, min.z + 0.01f}, p.accent);
        break;
    case CarStyle::Stripes:
        if (top)
            for (float s : {-1.0f, 1.0f}) {
                float a = s * 0.05f, b = s * 0.13f;
                mesh.Decal(1, 1, max.y, {std::min(a, b), min.z + bevel}, {std::max(a, b), max.z - bevel}, p.accent, kLift);
            }
        for (int s : {-1, 1}) {
            float x = static_cast<float>(s) * half;
            // The roundel follows the height of the side but stops growing at 0.16: Car1x2 gets
            // 0.067, while the truck's tall box, at 0.42 * 0.82 = 0.34, is held to the limit.
            float r = std::min(height * 0.42f, 0.16f);
            mesh.Tube({x, yc, zc}, {static_cast<float>(s), 0, 0}, 0.006f, r, r, 14, p.accent, false);
            // Starts where the first disc ends, 0.006 out, so the smaller one lies on top of it.
            mesh.Tube({x + static_cast<float>(s) * 0.006f, yc, zc}, {static_cast<float>(s), 0, 0}, 0.006f, r * 0.55f,
                      r * 0.55f, 14, p.trim, false);
        }
        break;
    case CarStyle::Checker: {
        // The count is rounded down and the cells stretched to fill the length: 1.66 gives 16
        // cells of 0.104. At least four are drawn however short the box. Rows are held to 0.3 of
        // the height, here 0.048, so both fit around the middle line.
        const int cells = std::max(4, static_cast<int>(length / 0.1f));
        const float each = length / static_cast<float>(cells), row = std::min(each, height * 0.3f);
        for (int s : {-1, 1})
            for (int i = 0; i < cells; ++i)
                for (int r = 0; r < 2; ++r) {
                    float a = z0 + each * static_cast<float>(i), v = yc - row + row * static_cast<float>(r);
                    mesh.Decal(0, s, static_cast<float>(s) * half, {a, v}, {a + each, v + row},
                               (i + r) % 2 ? p.accent : p.trim, kLift);
                }
        break;
    }
    case CarStyle::Camo: {
        // Patches at fixed fractions of the face, so every car of a kind carries the same pattern.
        const float patches[][4] = {{0.05f, 0.15f, 0.30f, 0.60f}, {0.38f, 0.45f, 0.58f, 0.92f},
                                    {0.62f, 0.10f, 0.80f, 0.50f}, {0.82f, 0.55f, 0.97f, 0.85f},
                                    {0.22f, 0.62f, 0.36f, 0.88f}};
        // The counter runs on from face to face. With five patches to a face, the second side
        // begins with the other colour, so the two sides have the same shapes with the colours
        // swapped.
        int k = 0;
        for (int s : {-1, 1})
            for (const auto& f : patches) {
                const Color& c = (k++ % 2) ? p.accent : p.trim;
                mesh.Decal(0, s, static_cast<float>(s) * half, {z0 + length * f[0], y0 + height * f[1]},
                           {z0 + length * f[2], y0 + height * f[3]}, c, kLift);
            }
        if (top) {
            const float w = 2 * (half - bevel);
            for (const auto& f : patches) {
                const Color& c = (k++ % 2) ? p.accent : p.trim;
                // Seen from above, the fractions that meant height on the sides are used across
                // the width instead, and the ones along z keep their meaning.
                mesh.Decal(1, 1, max.y, {-half + bevel + w * f[1], z0 + length * f[0]},
                           {-half + bevel + w * f[3], z0 + length * f[2]}, c, kLift);
            }
        }
        break;
    }
    case CarStyle::TwoTone:
        for (int s : {-1, 1}) {
            float x = static_cast<float>(s) * half;
            mesh.Decal(0, s, x, {z0, y0}, {z1, yc}, p.accent, kLift);
            // The thin line starts at the middle, where the lower colour ends, and covers their
            // border.
            mesh.Decal(0, s, x, {z0, yc}, {z1, yc + 0.03f}, p.rim, 2 * kLift);
        }
        break;
    case CarStyle::Dots: {
        // Dots are spaced evenly in whole steps: 1.66 / 0.32 gives 5, each 0.332 long, with a dot
        // in the middle of its step.
        const int count = std::max(2, static_cast<int>(length / 0.32f));
        const float step = length / static_cast<float>(count), r = std::min(step * 0.26f, height * 0.3f);
        for (int s : {-1, 1})
            for (int i = 0; i < count; ++i) {
                // Dots zigzag by 0.15 of the height around the middle, and their radius is at most
                // 0.3 of it. Together that is 0.45, short of the 0.5 where the flat face ends.
                float z = z0 + step * (static_cast<float>(i) + 0.5f), y = yc + ((i % 2) ? -0.3f : 0.3f) * height * 0.5f;
                mesh.Tube({static_cast<float>(s) * half, y, z}, {static_cast<float>(s), 0, 0}, 0.006f, r, r, 12, p.accent,
                          false);
            }
        // And on the hood and the boot, where they show from above.
        if (top)
            for (float z : {z0 + 0.12f, z1 - 0.12f})
                for (float x : {-0.14f, 0.14f})
                    mesh.Tube({x, max.y, z + (x < 0 ? 0.03f : -0.03f)}, {0, 1, 0}, 0.006f, 0.06f, 0.06f, 12, p.accent,
                              false);
        break;
    }
    }
}

std::shared_ptr<eng::Mesh> Car1x2(const CarPalette& p) {
    CarParts car(p);
    const float half = 0.38f, len = 0.92f;
    car.PaintedBox({-half, 0.10f, -len}, {half, 0.40f, len}, 0.07f);
    SkinDetails(car, {-half, 0.10f, -len}, {half, 0.40f, len}, 0.07f);
    // The cabin's floor, 0.40, is the body's top, and any change to one has to be made to the
    // other.
    AddCabin(car, {0.40f, 0.68f, 0.34f, 0.27f, -0.58f, 0.30f, -0.45f, 0.05f});
    car.Ends(half, -len, len, 0.12f, 0.31f);
    car.Mirrors(0.33f, 0.42f, 0.28f);
    car.Wheels(0.40f, {0.58f, -0.58f}, 0.16f, 0.12f);
    return car.mesh.Build("Car1x2");
}

// SkinDetails is not called here: the car keeps its own lines and crown under any skin, and only
// the palette's colours change.
std::shared_ptr<eng::Mesh> VIPCar(const CarPalette& p) {
    CarParts car(p);
    const float half = 0.37f, len = 0.95f;
    Vec3 min{-half, 0.08f, -len}, max{half, 0.34f, len};
    car.PaintedBox(min, max, 0.07f);
    AddCabin(car, {0.34f, 0.56f, 0.33f, 0.27f, -0.64f, 0.44f, -0.54f, 0.26f, 3});
    for (int s : {-1, 1}) {
        // The gold line along the flank and under the windows.
        Quad flank = BoxSide(min, max, 0, s, 0.07f);
        car.mesh.Patch(flank, AxisSign(0, s), 0.03f, 0.97f, 0.62f, 0.78f, p.accent);
        // These are the cabin's side corners written out again, so they must follow any change to
        // the AddCabin call above. The line takes the lowest tenth of the side, below the windows,
        // which start at 16 percent.
        Quad sill{Vec3{s * 0.33f, 0.34f, -0.64f}, Vec3{s * 0.33f, 0.34f, 0.44f}, Vec3{s * 0.27f, 0.56f, 0.26f},
                  Vec3{s * 0.27f, 0.56f, -0.54f}};
        car.mesh.Patch(sill, AxisSign(0, s), 0.0f, 1.0f, 0.0f, 0.1f, p.accent);
    }
    car.Ends(half, -len, len, 0.10f, 0.26f);
    // A gold crown on the roof.
    const Vec3 crown{0, 0.56f, -0.14f};
    // The crown stands on the roof at 0.56, and z = -0.14 is the middle of the roof's span from
    // -0.54 to 0.26.
    car.mesh.Tube(crown, {0, 1, 0}, 0.05f, 0.1f, 0.1f, 10, p.accent, false);
    for (int k = 0; k < 5; ++k) {
        // Five points 72 degrees apart, measured from +z, so the first one faces forward.
        float a = 2.0f * eng::kPi * static_cast<float>(k) / 5.0f;
        Vec3 at = crown + Vec3{0.075f * std::sin(a), 0.05f, 0.075f * std::cos(a)};
        car.mesh.Tube(at, {0, 1, 0}, 0.07f, 0.03f, 0.0f, 6, p.accent, false);
        car.mesh.Ball(at + Vec3{0, 0.075f, 0}, Vec3{0.014f}, p.accent, false, 0);
    }
    car.mesh.Ball(crown + Vec3{0, 0.025f, 0.1f}, Vec3{0.022f}, p.taillight, false, 0);
    car.Mirrors(0.32f, 0.36f, 0.38f);
    car.Wheels(0.39f, {0.62f, -0.62f}, 0.15f, 0.11f);
    return car.mesh.Build("VIPCar");
}

std::shared_ptr<eng::Mesh> Car1x3(const CarPalette& p) {
    // A pickup: cabin ahead of the middle, an open bed behind.
    CarParts car(p);
    const float half = 0.39f, len = 1.42f;
    Vec3 min{-half, 0.12f, -len}, max{half, 0.44f, len};
    car.PaintedBox(min, max, 0.08f);
    SkinDetails(car, min, max, 0.08f);
    // The cabin's back, at z = -0.20, stays ahead of the bed, whose front wall ends at -0.26.
    AddCabin(car, {0.44f, 0.80f, 0.35f, 0.29f, -0.20f, 0.62f, -0.16f, 0.36f});
    const float bedBack = -1.38f, bedFront = -0.26f, wallTop = 0.62f;
    // The calls above left the detail submesh chosen; without this the bed walls would not count
    // as paint.
    car.Paint();
    // The walls start at 0.42, a little below the body's top at 0.44, so no gap opens under their
    // bevels.
    for (float s : {-1.0f, 1.0f}) {
        float a = s * 0.31f, b = s * 0.39f;
        car.mesh.BevelBox({std::min(a, b), 0.42f, bedBack}, {std::max(a, b), wallTop, bedFront}, 0.025f, p.body);
    }
    car.mesh.BevelBox({-0.31f, 0.42f, bedBack}, {0.31f, wallTop, bedBack + 0.07f}, 0.025f, p.body);
    car.mesh.BevelBox({-0.31f, 0.42f, bedFront - 0.07f}, {0.31f, wallTop - 0.04f, bedFront}, 0.025f, p.body);
    car.Detail();
    // The bed's floor is drawn on the body's top, between the inner faces of the walls: x = -0.31
    // to 0.31 and z = -1.31 to -0.33.
    car.mesh.Decal(1, 1, 0.44f, {-0.31f, bedBack + 0.07f}, {0.31f, bedFront - 0.07f}, p.trim);
    car.Ends(half, -len, len, 0.14f, 0.35f);
    car.Mirrors(0.34f, 0.48f, 0.56f);
    car.Wheels(0.41f, {0.92f, -0.92f}, 0.18f, 0.13f);
    return car.mesh.Build("Car1x3");
}

std::shared_ptr<eng::Mesh> Ambulance(const CarPalette& p) {
    CarParts car(p);
    const float half = 0.39f, len = 1.42f;
    Vec3 min{-half, 0.10f, -len}, max{half, 0.42f, len};
    car.PaintedBox(min, max, 0.07f);
    // The box reaches 0.04 down into the body, and its front, at 0.40, covers the back of the
    // cabin at 0.38.
    const Vec3 boxMin{-0.40f, 0.38f, -len}, boxMax{0.40f, 1.00f, 0.40f};
    car.PaintedBox(boxMin, boxMax, 0.06f);
    AddCabin(car, {0.42f, 0.84f, 0.36f, 0.32f, 0.38f, 0.98f, 0.38f, 0.78f, 1, false});
    for (int s : {-1, 1}) {
        car.mesh.Patch(BoxSide(min, max, 0, s, 0.07f), AxisSign(0, s), 0.0f, 1.0f, 0.45f, 0.85f, p.accent);
        // Decal positions leave out the axis they face along: on the sides the pair is z and y, on
        // the back x and y, and on the roof x and z. That is why the roof's cross has its -0.52 in
        // second place.
        Cross(car.mesh, 0, s, static_cast<float>(s) * boxMax.x, {-0.52f, 0.70f}, 0.36f, p.accent);
    }
    Cross(car.mesh, 2, -1, boxMin.z, {0, 0.74f}, 0.3f, p.accent);
    Cross(car.mesh, 1, 1, boxMax.y, {0, -0.52f}, 0.44f, p.accent);
    // Rear doors: a seam and two windows.
    car.mesh.Decal(2, -1, boxMin.z, {-0.012f, 0.46f}, {0.012f, 0.58f}, p.trim);
    for (float s : {-1.0f, 1.0f}) {
        float a = s * 0.06f, b = s * 0.3f;
        car.mesh.Decal(2, -1, boxMin.z, {std::min(a, b), 0.84f}, {std::max(a, b), 0.93f}, p.glass);
    }
    // The light bar at the top front of the box: red on the left, blue on the right.
    car.mesh.BevelBox({-0.3f, 1.0f, 0.18f}, {0.3f, 1.04f, 0.36f}, 0.015f, p.trim);
    car.mesh.BevelBox({-0.28f, 1.04f, 0.2f}, {-0.02f, 1.11f, 0.34f}, 0.02f, {1.0f, 0.12f, 0.12f});
    car.mesh.BevelBox({0.02f, 1.04f, 0.2f}, {0.28f, 1.11f, 0.34f}, 0.02f, {0.15f, 0.45f, 1.0f});
    car.Ends(half, -len, len, 0.12f, 0.32f);
    car.Mirrors(0.35f, 0.52f, 0.9f);
    car.Wheels(0.41f, {0.92f, -0.95f}, 0.17f, 0.12f);
    return car.mesh.Build("Ambulance");
}

std::shared_ptr<eng::Mesh> Truck2x3(const CarPalette& p) {
    // A box truck: cab ahead, a tall cargo box behind, three axles.
    CarParts car(p);
    car.Detail();
    car.mesh.BevelBox({-0.80f, 0.14f, -1.44f}, {0.80f, 0.38f, 1.40f}, 0.05f, p.trim);
    const Vec3 cabMin{-0.84f, 0.30f, 0.62f}, cabMax{0.84f, 1.02f, 1.42f};
    car.PaintedBox(cabMin, cabMax, 0.1f);
    car.mesh.Decal(2, 1, cabMax.z, {-0.66f, 0.62f}, {0.66f, 0.9f}, p.glass);
    car.mesh.Decal(2, 1, cabMax.z, {-0.42f, 0.44f}, {0.42f, 0.56f}, p.trim);
    for (int s : {-1, 1}) {
        car.mesh.Decal(0, s, static_cast<float>(s) * cabMax.x, {0.9f, 0.62f}, {1.3f, 0.9f}, p.glass);
        float hx0 = static_cast<float>(s) * 0.52f, hx1 = static_cast<float>(s) * 0.72f;
        // The truck sets its lights and bumpers by hand, since Ends expects one body box with both
        // ends, and here the front belongs to the cab and the back to the cargo box.
        car.mesh.Box({std::min(hx0, hx1), 0.44f, 1.41f}, {std::max(hx0, hx1), 0.54f, 1.45f}, p.headlight);
    }
    const Vec3 boxMin{-0.88f, 0.34f, -1.44f}, boxMax{0.88f, 1.28f, 0.56f};
    car.PaintedBox(boxMin, boxMax, 0.06f);
    // The cargo box's roof stays plain: it is the roof the truck is known by from above.
    SkinDetails(car, boxMin, boxMax, 0.06f, false);
    for (int s : {-1, 1}) {
        float x = static_cast<float>(s) * boxMax.x;
        car.mesh.Decal(0, s, x, {-1.36f, 0.72f}, {0.48f, 0.86f}, p.accent);
        // The ribs cross the band, so they are lifted higher to lie over it. The skin's markings
        // use three lifts and come above both.
        for (float z : {-1.0f, -0.45f, 0.1f})
            car.mesh.Decal(0, s, x, {z - 0.015f, 0.42f}, {z + 0.015f, 1.2f}, p.trim, 2 * MeshBuilder::kPatchLift);
    }
    car.mesh.Decal(2, -1, boxMin.z, {-0.012f, 0.4f}, {0.012f, 1.22f}, p.trim);
    for (float s : {-1.0f, 1.0f}) {
        float a = s * 0.6f, b = s * 0.78f;
        car.mesh.Box({std::min(a, b), 0.4f, -1.47f}, {std::max(a, b), 0.48f, -1.43f}, p.taillight);
    }
    car.mesh.BevelBox({-0.86f, 0.14f, 1.34f}, {0.86f, 0.3f, 1.48f}, 0.03f, p.trim);
    car.mesh.BevelBox({-0.86f, 0.14f, -1.48f}, {0.86f, 0.26f, -1.38f}, 0.03f, p.trim);
    car.Mirrors(0.84f, 0.7f, 1.3f);
    car.Wheels(0.88f, {1.0f, -0.55f, -1.05f}, 0.21f, 0.16f);
    return car.mesh.Build("Truck2x3");
}

std::shared_ptr<eng::Mesh> Bus1x4(const CarPalette& p) {
    CarParts car(p);
    const float half = 0.40f, len = 1.92f;
    Vec3 min{-half, 0.12f, -len}, max{half, 1.00f, len};
    car.PaintedBox(min, max, 0.08f);
    // Below the windows only.
    SkinDetails(car, min, {max.x, 0.56f, max.z}, 0.08f, false);
    car.mesh.BevelBox({-0.36f, 0.98f, -1.8f}, {0.36f, 1.05f, 1.8f}, 0.03f, p.accent);
    for (int s : {-1, 1}) {
        float x = static_cast<float>(s) * half;
        // The door is on the right, at the front.
        float windowsEnd = s > 0 ? 1.38f : 1.78f;
        // On the door's side the band ends at 1.4, just before the door at 1.44; on the other side
        // it runs on to 1.82.
        car.mesh.Decal(0, s, x, {-1.82f, 0.44f}, {s > 0 ? 1.4f : 1.82f, 0.5f}, p.accent);
        if (s > 0) car.mesh.Decal(0, s, x, {1.44f, 0.2f}, {1.78f, 0.86f}, p.glass);
        const int count = 6;
        const float from = -1.78f, gap = 0.06f;
        // The same six windows are fitted to each side's own span: (3.56 - 0.3) / 6 = 0.543 each
        // on the left, and (3.16 - 0.3) / 6 = 0.477 on the right, where the door takes some of the
        // length.
        float each = (windowsEnd - from - gap * (count - 1)) / count;
        for (int w = 0; w < count; ++w) {
            float z0 = from + static_cast<float>(w) * (each + gap);
            car.mesh.Decal(0, s, x, {z0, 0.58f}, {z0 + each, 0.86f}, p.glass);
        }
    }
    car.mesh.Decal(2, 1, len, {-0.30f, 0.5f}, {0.30f, 0.88f}, p.glass);
    car.mesh.Decal(2, -1, -len, {-0.26f, 0.6f}, {0.26f, 0.86f}, p.glass);
    car.Ends(half, -len, len, 0.14f, 0.3f);
    car.Mirrors(0.38f, 0.7f, 1.8f);
    car.Wheels(0.41f, {1.3f, -1.2f}, 0.17f, 0.12f);
    return car.mesh.Build("Bus1x4");
}

using CarMaker = std::shared_ptr<eng::Mesh> (*)(const CarPalette&);

// Made on the first call and shared from then on. A kind missing from this table is drawn as
// Car1x2.
const std::map<std::string, CarMaker>& CarMakers() {
    static const std::map<std::string, CarMaker> makers{{"Car1x2", &Car1x2},       {"Car1x3", &Car1x3},
                                                        {"Truck2x3", &Truck2x3},   {"VIPCar", &VIPCar},
                                                        {"Ambulance", &Ambulance}, {"Bus1x4", &Bus1x4}};
    return makers;
}

// Joins everything in the palette that shapes or colours a mesh. A field the makers read but this
// leaves out would let two different cars share one cached mesh, so new ones have to be added
// here.
std::string PaletteKey(const CarPalette& p) {
    std::string key;
    for (const Color* c : {&p.body, &p.trim, &p.accent, &p.glass, &p.tyre, &p.rim, &p.headlight, &p.taillight})
        key += ColorKey(*c) + ";";
    return key + std::to_string(static_cast<int>(p.style));
}

} // namespace

std::shared_ptr<eng::Mesh> MakeCarMesh(const std::string& kind, const CarPalette& palette) {
    auto found = CarMakers().find(kind);
    if (found == CarMakers().end()) {
        eng::Log::Error("car kind '" + kind + "' has no mesh; drawing it as Car1x2");
        // The name passed on is in the table, so this goes one level deep at most. The mesh is
        // also cached under Car1x2's key, not under the unknown name. The error is logged on every
        // such call.
        return MakeCarMesh("Car1x2", palette);
    }
    CarMaker make = found->second;
    // The kind is part of the key because all kinds can share a palette. The lambda refers to this
    // call's own variables, so it must run before the call returns.
    return CachedMesh("car/" + kind + "/" + PaletteKey(palette), [&] { return make(palette); });
}
