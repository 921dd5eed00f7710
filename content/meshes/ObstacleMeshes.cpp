// The obstacle kinds, each on its footprint (Cone, Tree, SpecialBollard, Grandma 1x1; Barrier and
// BoomGate 2x1; Planter 2x2; Hedge 3x1).
#include <algorithm>
#include <cmath>
#include <map>

#include "content/meshes/Foliage.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"
#include "content/meshes/Meshes.h"
#include "engine/core/Log.h"

using eng::Color;
using eng::Vec2;
using eng::Vec3;

namespace {

const Color kConeOrange{1.00f, 0.46f, 0.10f};
const Color kWhite{0.97f, 0.97f, 0.97f};
const Color kDark{0.20f, 0.20f, 0.22f};
const Color kSafetyYellow{0.99f, 0.80f, 0.12f};
const Color kWarningRed{0.92f, 0.14f, 0.10f};

std::shared_ptr<eng::Mesh> Cone(const EnvironmentPalette&) {
    MeshBuilder mesh;
    mesh.BevelBox({-0.3f, 0, -0.3f}, {0.3f, 0.05f, 0.3f}, 0.02f, Shade(kConeOrange, 0.85f));
    const float bottom = 0.05f, top = 0.62f, r0 = 0.22f, r1 = 0.04f;
    const float bands[] = {0.05f, 0.2f, 0.3f, 0.42f, 0.5f, 0.62f};
    // radius falls in a straight line from r0 at bottom to r1 at top, so tubes that meet share a
    // radius and the side has no steps: at 0.2 it is 0.22 - 0.18 * 0.15 / 0.57, about 0.173. Six
    // heights make five tubes, orange at both ends.
    auto radius = [&](float y) { return r0 + (r1 - r0) * (y - bottom) / (top - bottom); };
    for (int i = 0; i + 1 < 6; ++i)
        mesh.Tube({0, bands[i], 0}, {0, 1, 0}, bands[i + 1] - bands[i], radius(bands[i]), radius(bands[i + 1]), 12,
                  i % 2 ? kWhite : kConeOrange);
    return mesh.Build("Cone");
}

std::shared_ptr<eng::Mesh> Tree(const EnvironmentPalette& p) {
    MeshBuilder mesh;
    // palms is tested first, so a palette with both flags set would get a palm, not a pine.
    if (p.palms) AddPalm(mesh, p, 0.95f, 0.3f);
    else if (p.snow) AddSnowyPine(mesh, p, 1.0f);
    else AddRoundTree(mesh, p, 1.0f);
    return mesh.Build("Tree");
}

// Stripes along x from x0 to x1 on a bar of the given y and z extent.
void StripedBar(MeshBuilder& mesh, float x0, float x1, Vec2 y, Vec2 z, int stripes, const Color& a, const Color& b) {
    // An odd count puts colour a at both ends: 9 stripes from -0.95 to 0.95 are each about 0.211
    // wide, and stripes 0 and 8 are both a. A count below 1 draws nothing.
    float each = (x1 - x0) / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        float from = x0 + each * static_cast<float>(i);
        mesh.Box({from, y.x, z.x}, {from + each, y.y, z.y}, i % 2 ? b : a);
    }
}

std::shared_ptr<eng::Mesh> Barrier(const EnvironmentPalette& p) {
    MeshBuilder mesh;
    for (float x : {-0.75f, 0.75f}) {
        for (float z : {-0.24f, 0.24f}) {
            // One slanted leg of an A-frame, from the foot up to the top bar.
            float zt = z * 0.12f;
            // The foot stands 0.24 from the centre line and zt brings the head in to 0.0288. The
            // head reaches 0.03 to either side of zt, so the two legs of a pair just overlap at
            // the top. foot and head list their corners in the same order, which keeps each foot
            // corner paired with the head corner above it.
            Quad foot{Vec3{x - 0.035f, 0, z - 0.03f}, Vec3{x + 0.035f, 0, z - 0.03f}, Vec3{x + 0.035f, 0, z + 0.03f},
                      Vec3{x - 0.035f, 0, z + 0.03f}};
            Quad head{Vec3{x - 0.035f, 0.6f, zt - 0.03f}, Vec3{x + 0.035f, 0.6f, zt - 0.03f},
                      Vec3{x + 0.035f, 0.6f, zt + 0.03f}, Vec3{x - 0.035f, 0.6f, zt + 0.03f}};
            mesh.Block(foot, head, kDark);
            mesh.BevelBox({x - 0.06f, 0, z - 0.06f}, {x + 0.06f, 0.03f, z + 0.06f}, 0.01f, kDark);
        }
    }
    StripedBar(mesh, -0.95f, 0.95f, {0.38f, 0.54f}, {-0.045f, 0.045f}, 9, p.stripeA, p.stripeB);
    StripedBar(mesh, -0.85f, 0.85f, {0.16f, 0.24f}, {-0.035f, 0.035f}, 7, p.stripeA, p.stripeB);
    mesh.Ball({0.75f, 0.66f, 0}, Vec3{0.055f}, {1.0f, 0.7f, 0.1f}, false, 1);
    return mesh.Build("Barrier");
}

std::shared_ptr<eng::Mesh> Planter(const EnvironmentPalette& p) {
    MeshBuilder mesh;
    mesh.BevelBox({-0.88f, 0, -0.88f}, {0.88f, 0.36f, 0.88f}, 0.05f, p.stone);
    mesh.BevelBox({-0.93f, 0.32f, -0.93f}, {0.93f, 0.42f, 0.93f}, 0.03f, Shade(p.stone, 1.08f));
    // The soil lies at the height of the rim's top, 0.42, and stops at 0.82, which leaves 0.11 of
    // the rim showing on each side.
    mesh.Decal(1, 1, 0.42f, {-0.82f, -0.82f}, {0.82f, 0.82f}, p.soil);
    mesh.Ball({0, 0.6f, 0}, {0.56f, 0.3f, 0.56f}, p.foliage);
    mesh.Ball({0.34f, 0.7f, 0.26f}, Vec3{0.28f}, p.foliageDark);
    mesh.Ball({-0.3f, 0.72f, -0.3f}, Vec3{0.3f}, Shade(p.foliage, 1.08f));
    mesh.Ball({0.26f, 0.74f, -0.36f}, Vec3{0.22f}, p.foliageDark);
    mesh.Ball({-0.34f, 0.68f, 0.34f}, Vec3{0.24f}, p.foliage);
    const Vec3 flowers[7] = {{0.1f, 0.92f, 0.12f},  {-0.3f, 1.0f, -0.24f}, {0.42f, 0.95f, 0.3f}, {0.3f, 0.93f, -0.42f},
                             {-0.44f, 0.9f, 0.4f}, {-0.08f, 0.9f, -0.5f}, {0.55f, 0.78f, -0.05f}};
    // Colours repeat when the palette has fewer than seven: four are used as 0, 1, 2, 3, 0, 1, 2.
    // The palette must hold at least one flower colour, since a modulo by zero is undefined.
    for (size_t i = 0; i < 7; ++i) mesh.Ball(flowers[i], Vec3{0.06f}, p.flowers[i % p.flowers.size()], false, 0);
    return mesh.Build("Planter");
}

std::shared_ptr<eng::Mesh> Hedge(const EnvironmentPalette& p) {
    MeshBuilder mesh;
    mesh.BevelBox({-1.45f, 0, -0.42f}, {1.45f, 0.12f, 0.42f}, 0.03f, p.stone);
    mesh.BevelBox({-1.38f, 0.1f, -0.36f}, {1.38f, 0.56f, 0.36f}, 0.1f, p.foliage);
    // The bumps are 0.68 apart and reach 0.36 to each side, so neighbours overlap by 0.04. The
    // outer ones end at 1.02 + 0.36 = 1.38, flush with the leafy box.
    const float bumps[] = {-1.02f, -0.34f, 0.34f, 1.02f};
    for (int i = 0; i < 4; ++i)
        mesh.Ball({bumps[i], 0.56f, 0}, {0.36f, 0.14f, 0.3f}, i % 2 ? p.foliageDark : Shade(p.foliage, 1.06f));
    // Each cap reaches 0.66 + 0.07 = 0.73, just above its bump's top at 0.70; a lower cap would be
    // hidden inside the leaves.
    if (p.snow)
        for (float x : bumps) mesh.Ball({x, 0.66f, 0}, {0.3f, 0.07f, 0.24f}, kSnowWhite);
    return mesh.Build("Hedge");
}

std::shared_ptr<eng::Mesh> BollardSocket(const EnvironmentPalette& p) {
    MeshBuilder mesh;
    mesh.Tube({0, 0, 0}, {0, 1, 0}, 0.03f, 0.26f, 0.24f, 12, p.stone, false);
    // The dark disc's radius of 0.15 leaves a gap of 0.03 round the post, whose radius is 0.12 in
    // BollardPost.
    mesh.Tube({0, 0.03f, 0}, {0, 1, 0}, 0.004f, 0.15f, 0.15f, 12, kDark, false);
    for (int k = 0; k < 4; ++k) {
        // The angles are 45, 135, 225 and 315 degrees. At 0.2 from the centre the studs sit
        // between the disc's edge at 0.15 and the socket's top edge at 0.24.
        float a = eng::kPi * (0.25f + 0.5f * static_cast<float>(k));
        Vec3 c{0.2f * std::cos(a), 0.03f, 0.2f * std::sin(a)};
        mesh.Box(c - Vec3{0.015f, 0, 0.015f}, c + Vec3{0.015f, 0.012f, 0.015f}, Shade(p.stone, 0.7f));
    }
    return mesh.Build("SpecialBollard");
}

std::shared_ptr<eng::Mesh> BollardPost(const EnvironmentPalette&) {
    MeshBuilder mesh;
    const float r = 0.12f;
    // Eight heights bound seven colours, so a new band needs an entry in both arrays and a higher
    // loop limit.
    const float bands[] = {0, 0.1f, 0.18f, 0.28f, 0.36f, 0.46f, 0.52f, 0.58f};
    const Color colors[] = {kSafetyYellow, kDark, kSafetyYellow, kDark, kSafetyYellow, kWarningRed, kWhite};
    for (int i = 0; i < 7; ++i) mesh.Tube({0, bands[i], 0}, {0, 1, 0}, bands[i + 1] - bands[i], r, r, 12, colors[i]);
    mesh.Tube({0, 0.58f, 0}, {0, 1, 0}, 0.03f, r, r * 0.9f, 12, kSafetyYellow);
    mesh.Ball({0, 0.61f, 0}, {r * 0.9f, 0.05f, r * 0.9f}, kSafetyYellow, true);
    return mesh.Build("SpecialBollardPost");
}

std::shared_ptr<eng::Mesh> Grandma(const EnvironmentPalette&) {
    const Color dress{0.62f, 0.45f, 0.80f}, cardigan{0.96f, 0.62f, 0.70f}, skin{1.0f, 0.82f, 0.68f};
    const Color hair{0.90f, 0.90f, 0.94f}, shoes{0.36f, 0.22f, 0.18f}, cane{0.58f, 0.36f, 0.20f};
    MeshBuilder mesh;
    for (float s : {-1.0f, 1.0f}) {
        // For s = -1 the outer edge b = -0.11 is less than the inner edge a = -0.03, so min and
        // max keep the box's lower corner first on both sides.
        float a = s * 0.03f, b = s * 0.11f;
        mesh.BevelBox({std::min(a, b), 0, -0.03f}, {std::max(a, b), 0.05f, 0.1f}, 0.015f, shoes);
    }
    mesh.Tube({0, 0.04f, 0}, {0, 1, 0}, 0.4f, 0.2f, 0.12f, 12, dress);
    // The hem stays about 0.006 outside the dress: 0.198 against 0.192 at its top. With equal
    // radii the two surfaces would flicker through each other.
    mesh.Tube({0, 0.035f, 0}, {0, 1, 0}, 0.045f, 0.206f, 0.198f, 12, kWhite);
    mesh.Tube({0, 0.4f, 0}, {0, 1, 0}, 0.2f, 0.14f, 0.1f, 10, cardigan);
    mesh.Ball({0, 0.58f, 0}, {0.125f, 0.05f, 0.1f}, cardigan, true);
    // Left arm hangs; the right reaches forward to the cane.
    Vec3 leftShoulder{-0.12f, 0.57f, 0}, leftHand{-0.17f, 0.4f, 0.04f};
    Vec3 rightShoulder{0.12f, 0.57f, 0}, rightHand{0.19f, 0.44f, 0.13f};
    mesh.Tube(leftShoulder, leftHand - leftShoulder, glm::length(leftHand - leftShoulder), 0.042f, 0.034f, 8, cardigan);
    mesh.Tube(rightShoulder, rightHand - rightShoulder, glm::length(rightHand - rightShoulder), 0.042f, 0.034f, 8,
              cardigan);
    mesh.Ball(leftHand, Vec3{0.035f}, skin, true, 1);
    mesh.Ball(rightHand, Vec3{0.035f}, skin, true, 1);
    mesh.Tube({0.19f, 0, 0.14f}, {0, 1, 0}, 0.47f, 0.016f, 0.016f, 6, cane);
    mesh.Tube({0.19f, 0.47f, 0.14f}, {0, 0, -1}, 0.07f, 0.016f, 0.016f, 6, cane);
    mesh.Ball({0.19f, 0.47f, 0.14f}, Vec3{0.02f}, cane, true, 0);
    mesh.Tube({0, 0.6f, 0}, {0, 1, 0}, 0.04f, 0.045f, 0.045f, 8, skin);
    mesh.Ball({0, 0.72f, 0}, Vec3{0.115f}, skin, true);
    // The hair is wider than the head but set back: its front ends at -0.02 + 0.117 = 0.097 while
    // the head reaches 0.115, which leaves the face bare.
    mesh.Ball({0, 0.755f, -0.02f}, {0.122f, 0.1f, 0.117f}, hair, true);
    mesh.Ball({0, 0.85f, -0.06f}, Vec3{0.062f}, hair, true);
    for (float s : {-1.0f, 1.0f}) {
        mesh.Ball({s * 0.042f, 0.715f, 0.105f}, Vec3{0.013f}, kDark, true, 0);
        mesh.Ball({s * 0.07f, 0.685f, 0.09f}, {0.022f, 0.015f, 0.012f}, {1.0f, 0.62f, 0.62f}, true, 0);
    }
    mesh.Ball({0, 0.7f, 0.115f}, Vec3{0.018f}, skin, true, 0);
    return mesh.Build("Grandma");
}

std::shared_ptr<eng::Mesh> BoomGateHousing(const EnvironmentPalette&) {
    MeshBuilder mesh;
    // The cabinet's inner face follows hinge.x and the rest's height follows hinge.y, but the
    // rest's x of 0.82 is fixed. With the arm's origin at the hinge its tip is at -0.5 + 1.4 =
    // 0.9, just past the rest; a moved hinge or a shorter arm must still reach it.
    Vec3 hinge = BoomGateHinge();
    mesh.BevelBox({-0.98f, 0, -0.24f}, {-0.5f, 0.04f, 0.24f}, 0.01f, kDark);
    mesh.BevelBox({-0.94f, 0.04f, -0.19f}, {hinge.x, 0.64f, 0.19f}, 0.04f, kSafetyYellow);
    mesh.BevelBox({-0.96f, 0.64f, -0.21f}, {hinge.x + 0.02f, 0.68f, 0.21f}, 0.015f, kDark);
    mesh.Ball({-0.73f, 0.7f, 0}, {0.05f, 0.04f, 0.05f}, kWarningRed, true, 1);
    mesh.Decal(0, 1, hinge.x, {-0.16f, 0.12f}, {0.16f, 0.22f}, kDark);
    // The rest that holds the arm's tip.
    mesh.Tube({0.82f, 0, 0}, {0, 1, 0}, 0.02f, 0.09f, 0.08f, 8, kDark, false);
    mesh.Tube({0.82f, 0.02f, 0}, {0, 1, 0}, hinge.y - 0.06f, 0.035f, 0.035f, 8, kWhite);
    // The cradle's top is at 0.55 - 0.03 = 0.52 and a level arm's underside at 0.55 - 0.035 =
    // 0.515, so no gap shows between them.
    mesh.Box({0.77f, hinge.y - 0.06f, -0.06f}, {0.87f, hinge.y - 0.03f, 0.06f}, kDark);
    return mesh.Build("BoomGate");
}

std::shared_ptr<eng::Mesh> BoomGateArm(const EnvironmentPalette& p) {
    MeshBuilder mesh;
    // The origin is the pivot: the hub runs through it along z and the bar extends along +x, so
    // the mesh belongs at BoomGateHinge and swings about z.
    mesh.Tube({0, 0, -0.06f}, {0, 0, 1}, 0.12f, 0.07f, 0.07f, 10, kDark, false);
    StripedBar(mesh, 0.02f, 1.34f, {-0.035f, 0.035f}, {-0.03f, 0.03f}, 7, p.stripeA, p.stripeB);
    mesh.Box({1.34f, -0.035f, -0.03f}, {1.4f, 0.035f, 0.03f}, kWarningRed);
    return mesh.Build("BoomGateArm");
}

using ObstacleMaker = std::shared_ptr<eng::Mesh> (*)(const EnvironmentPalette&);

// SpecialBollard and BoomGate map to their standing parts only; the post and the arm are separate
// meshes with their own functions below.
const std::map<std::string, ObstacleMaker>& ObstacleMakers() {
    static const std::map<std::string, ObstacleMaker> makers{
        {"Cone", &Cone},       {"Tree", &Tree},
        {"Barrier", &Barrier}, {"Planter", &Planter},
        {"Hedge", &Hedge},     {"SpecialBollard", &BollardSocket},
        {"Grandma", &Grandma}, {"BoomGate", &BoomGateHousing}};
    return makers;
}

std::shared_ptr<eng::Mesh> Cached(const std::string& what, const std::string& skin, ObstacleMaker make) {
    // The key uses the resolved skin name, so an unknown skin shares City's entry, as in
    // "obstacle/Cone/City", instead of adding a duplicate. The lambda refers to make and drawn by
    // reference, so it may only run while this call is in progress.
    const std::string& drawn = DrawnEnvironmentSkin(skin);
    return CachedMesh("obstacle/" + what + "/" + drawn, [&] { return make(GetEnvironmentPalette(drawn)); });
}

} // namespace

eng::Vec3 BoomGateHinge() { return {-0.5f, 0.55f, 0}; }

std::shared_ptr<eng::Mesh> MakeObstacleMesh(const std::string& kind, const std::string& environmentSkin) {
    auto found = ObstacleMakers().find(kind);
    if (found == ObstacleMakers().end()) {
        eng::Log::Error("obstacle kind '" + kind + "' has no mesh; drawing it as a cone");
        // The second call looks up and caches under "Cone", so the unknown kind gets no entry of
        // its own. "Cone" must stay in the table, or this would call itself without end.
        return MakeObstacleMesh("Cone", environmentSkin);
    }
    return Cached(kind, environmentSkin, found->second);
}

std::shared_ptr<eng::Mesh> MakeBollardPostMesh(const std::string& environmentSkin) {
    return Cached("SpecialBollardPost", environmentSkin, &BollardPost);
}

std::shared_ptr<eng::Mesh> MakeBoomGateArmMesh(const std::string& environmentSkin) {
    return Cached("BoomGateArm", environmentSkin, &BoomGateArm);
}
