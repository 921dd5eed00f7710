/*
 * Appends plants made of tubes, balls and thin blocks to a mesh builder that the caller owns,
 * fills and finally builds. Nothing is kept between calls: the shape follows from the arguments
 * and the colours come mostly from the palette. Parts are meant to sink into one another, which
 * hides their open joints, so a moved part may uncover its neighbour's end. The palm is the one
 * plant that works its way up, carrying a running point along the trunk and hanging Frond blades
 * from where it ends.
 */
#include "content/meshes/Foliage.h"

#include <cmath>

using eng::Color;
using eng::Vec3;

namespace {

// A thin blade from `root` along the horizontal direction of `yaw` (radians): it rises, then
// droops to its tip.
void Frond(MeshBuilder& mesh, const Vec3& root, float yaw, float length, float width, const Color& color) {
    Vec3 dir{std::cos(yaw), 0, std::sin(yaw)};
    Vec3 side{-dir.z, 0, dir.x};
    const Vec3 up{0, 1, 0};
    const float thickness = 0.02f;
    // Root, bend and tip. For length 0.4 the bend is 0.18 out and 0.048 up, the tip 0.4 out and
    // 0.14 below the root.
    Vec3 points[3] = {root, root + dir * (length * 0.45f) + up * (length * 0.12f), root + dir * length - up * (length * 0.35f)};
    // The tip keeps a width of 0.01 so that the last block does not end in a bare line.
    float widths[3] = {width * 0.25f, width, 0.01f};
    for (int i = 0; i < 2; ++i) {
        const Vec3& a = points[i];
        const Vec3& b = points[i + 1];
        Vec3 sa = side * (widths[i] * 0.5f), sb = side * (widths[i + 1] * 0.5f);
        // Thickness is added straight up, not square to the blade, so both blocks have the same
        // corners at the bend and no crack opens there.
        Vec3 t = up * (thickness * 0.5f);
        Quad bottom{a - sa - t, b - sb - t, b + sb - t, a + sa - t};
        Quad top{a - sa + t, b - sb + t, b + sb + t, a + sa + t};
        mesh.Block(bottom, top, color);
    }
}

} // namespace

void AddRoundTree(MeshBuilder& mesh, const EnvironmentPalette& p, float s) {
    mesh.Tube({0, 0, 0}, {0, 1, 0}, 0.04f * s, 0.3f * s, 0.29f * s, 10, p.stone, false);
    // Slightly taller than the stone tube, so the two tops do not share a plane, and narrower, so
    // a stone rim of 0.04 stays visible.
    mesh.Tube({0, 0, 0}, {0, 1, 0}, 0.045f * s, 0.25f * s, 0.25f * s, 10, p.soil, false);
    mesh.Tube({0, 0.04f * s, 0}, {0, 1, 0}, 0.55f * s, 0.075f * s, 0.055f * s, 7, p.trunk, false);
    mesh.Ball(Vec3{0, 0.8f, 0} * s, Vec3{0.36f, 0.3f, 0.36f} * s, p.foliage);
    mesh.Ball(Vec3{0.1f, 1.0f, 0.06f} * s, Vec3{0.24f} * s, Shade(p.foliage, 1.1f));
    mesh.Ball(Vec3{-0.12f, 0.94f, -0.1f} * s, Vec3{0.24f} * s, p.foliageDark);
}

void AddConifer(MeshBuilder& mesh, const EnvironmentPalette& p, float s) {
    mesh.Tube({0, 0, 0}, {0, 1, 0}, 0.3f * s, 0.08f * s, 0.06f * s, 7, p.trunk, false);
    const float base[3] = {0.25f, 0.6f, 0.92f};
    const float radius[3] = {0.44f, 0.36f, 0.26f};
    // Cones with a top radius of 0. Each starts below the tip of the one under it: at scale 1 they
    // span 0.25 to 0.8, 0.6 to 1.15 and 0.92 to 1.47.
    for (int i = 0; i < 3; ++i)
        mesh.Tube({0, base[i] * s, 0}, {0, 1, 0}, 0.55f * s, radius[i] * s, 0, 8, i % 2 ? p.foliage : p.foliageDark,
                  false);
}

void AddSnowyPine(MeshBuilder& mesh, const EnvironmentPalette& p, float s) {
    mesh.Tube({0, 0, 0}, {0, 1, 0}, 0.26f * s, 0.07f * s, 0.05f * s, 7, p.trunk, false);
    const float base[3] = {0.2f, 0.55f, 0.88f};
    const float radius[3] = {0.42f, 0.34f, 0.25f};
    // At 0.24 up a tier of height 0.5, the green cone has narrowed to 0.52 of its radius. The snow
    // starts there at 0.56 and ends 0.01 above the green tip, so it stays outside all the way.
    for (int i = 0; i < 3; ++i) {
        mesh.Tube({0, base[i] * s, 0}, {0, 1, 0}, 0.5f * s, radius[i] * s, 0, 8, i % 2 ? p.foliage : p.foliageDark,
                  false);
        // Snow lying on each tier: a white cone over its upper part.
        mesh.Tube({0, (base[i] + 0.24f) * s, 0}, {0, 1, 0}, 0.27f * s, radius[i] * 0.56f * s, 0, 8, kSnowWhite, false);
    }
}

void AddPalm(MeshBuilder& mesh, const EnvironmentPalette& p, float s, float lean) {
    Vec3 at{0, 0, 0};
    const int pieces = 5;
    for (int i = 0; i < pieces; ++i) {
        // Runs 0, 0.2, ... 0.8, so the sideways steps grow and the trunk curves. They add up to
        // 0.16 * lean * s, and the height to 1.2 * s.
        float k = static_cast<float>(i) / pieces;
        // The first piece stands straight so the trunk meets the ground flat.
        Vec3 step = Vec3{lean * 0.08f * k, 0.24f, 0} * s;
        // Each piece starts 0.003 * s wider than the last one ended, which leaves a small ring at
        // the joints.
        float r0 = (0.085f - 0.035f * k) * s, r1 = (0.075f - 0.035f * k) * s;
        mesh.Tube(at, step, glm::length(step), r0, r1, 7, i % 2 ? p.trunk : Shade(p.trunk, 0.85f), false);
        at += step;
    }
    const int fronds = 7;
    for (int i = 0; i < fronds; ++i) {
        float yaw = 2.0f * eng::kPi * (static_cast<float>(i) + 0.3f) / fronds;
        Frond(mesh, at, yaw, 0.4f * s, 0.16f * s, i % 2 ? p.foliage : p.foliageDark);
    }
    const Color coconut{0.45f, 0.30f, 0.16f};
    for (int i = 0; i < 3; ++i) {
        float a = 2.0f * eng::kPi * static_cast<float>(i) / 3.0f;
        mesh.Ball(at + Vec3{0.05f * std::cos(a), -0.05f, 0.05f * std::sin(a)} * s, Vec3{0.04f * s}, coconut, false, 0);
    }
}

// Snow returns early, so `flowers` has no effect there. The snow's top at 0.44 clears the highest
// leaf ball, which ends at 0.43.
void AddBush(MeshBuilder& mesh, const EnvironmentPalette& p, float s, bool flowers) {
    mesh.Ball(Vec3{0, 0.2f, 0} * s, Vec3{0.34f, 0.2f, 0.3f} * s, p.foliage);
    mesh.Ball(Vec3{0.16f, 0.22f, 0.08f} * s, Vec3{0.2f} * s, p.foliageDark);
    mesh.Ball(Vec3{-0.14f, 0.24f, -0.06f} * s, Vec3{0.19f} * s, Shade(p.foliage, 1.08f));
    if (p.snow) {
        mesh.Ball(Vec3{0.0f, 0.36f, 0.0f} * s, Vec3{0.26f, 0.08f, 0.22f} * s, kSnowWhite);
        return;
    }
    if (!flowers) return;
    const Vec3 spots[5] = {{0.05f, 0.38f, 0.1f}, {-0.2f, 0.34f, 0.12f}, {0.24f, 0.34f, -0.08f}, {-0.06f, 0.4f, -0.14f},
                           {0.14f, 0.3f, 0.24f}};
    // Colours repeat when there are fewer than five; the list must not be empty.
    for (int i = 0; i < 5; ++i)
        mesh.Ball(spots[i] * s, Vec3{0.045f * s}, p.flowers[static_cast<size_t>(i) % p.flowers.size()], false, 0);
}
