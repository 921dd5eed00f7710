/*
 * Builds the static meshes of the traffic light and the arrow sign from boxes, tubes and flat
 * faces. Each function asks CachedMesh for a key and passes a builder that fills a MeshBuilder and
 * turns it into a mesh. The colours are built into the geometry, so a function that takes a colour
 * or a size has to put it into its key as well. The shared size constants keep separately built
 * parts in line with each other.
 */
#include "content/meshes/PropMeshes.h"

#include <array>
#include <string>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"

using eng::Color;
using eng::Vec3;

namespace {
const Color kMetal{0.3f, 0.32f, 0.35f, 1};
const Color kHousing{0.14f, 0.15f, 0.17f, 1};
const Color kBoard{0.12f, 0.3f, 0.62f, 1};
const Color kBoardRim{0.9f, 0.92f, 0.95f, 1};
} // namespace

std::shared_ptr<eng::Mesh> MakeTrafficLightPostMesh() {
    return CachedMesh("prop/trafficLightPost", [] {
        MeshBuilder mesh;
        mesh.BevelBox({-0.14f, 0, -0.14f}, {0.14f, 0.14f, 0.14f}, 0.03f, kMetal);
        // The tube starts inside the foot at 0.12 and is 2.35 - 0.5 = 1.85 long, so it ends at
        // 1.97. The housing's underside, with its middle at 2.35, lies at about 1.93, so the post
        // reaches slightly into it and no gap shows.
        mesh.Tube({0, 0.12f, 0}, {0, 1, 0}, kTrafficLightHeadHeight - 0.5f, 0.055f, 0.05f, 8, kMetal, true);
        return mesh.Build("TrafficLightPost");
    });
}

std::shared_ptr<eng::Mesh> MakeTrafficLightHeadMesh() {
    return CachedMesh("prop/trafficLightHead", [] {
        MeshBuilder mesh;
        const float s = kTrafficLightLampSpacing;
        // Half the height is 1.55 * 0.27 = 0.4185. The outer lamps, 0.27 from the middle and at
        // most 0.095 in radius, end at 0.365 and stay within the housing.
        mesh.BevelBox({-0.17f, -1.55f * s, -0.13f}, {0.17f, 1.55f * s, 0.13f}, 0.04f, kHousing);
        // A visor over each lamp.
        for (int i = -1; i <= 1; ++i)
            mesh.Box({-0.14f, i * s + 0.1f, 0.13f}, {0.14f, i * s + 0.125f, 0.26f}, kHousing);
        return mesh.Build("TrafficLightHead");
    });
}

std::shared_ptr<eng::Mesh> MakeTrafficLightLampMesh(const Color& color) {
    return CachedMesh("prop/lamp/" + ColorKey(color), [&] {
        MeshBuilder mesh;
        mesh.Tube({0, 0, -0.02f}, {0, 0, 1}, 0.04f, 0.095f, 0.09f, 10, color, true);
        return mesh.Build("TrafficLightLamp");
    });
}

std::shared_ptr<eng::Mesh> MakeArrowSignMesh() {
    return CachedMesh("prop/arrowSign", [] {
        MeshBuilder mesh;
        const float half = kArrowSignBoardWidth / 2, top = kArrowSignBoardBottom + kArrowSignBoardHeight;
        for (float x : {-half + 0.15f, half - 0.15f}) mesh.Box({x - 0.04f, 0, -0.1f}, {x + 0.04f, top - 0.05f, -0.02f}, kMetal);
        mesh.BevelBox({-half - 0.04f, kArrowSignBoardBottom - 0.04f, -0.02f}, {half + 0.04f, top + 0.04f, 0.03f}, 0.015f,
                      kBoardRim);
        // The board's face at 0.06 stands in front of the rim's at 0.03, so the two never share a
        // plane and flicker.
        mesh.Box({-half, kArrowSignBoardBottom, 0.02f}, {half, top, kArrowSignBoardFront}, kBoard);
        return mesh.Build("ArrowSign");
    });
}

std::shared_ptr<eng::Mesh> MakeChevronMesh(const Color& color, float size) {
    return CachedMesh("prop/chevron/" + ColorKey(color) + "/" + std::to_string(size), [&] {
        MeshBuilder mesh;
        // Two slanted bars meeting at the tip: "^". Each is a parallelogram, so each face is convex.
        const float w = size / 2, h = size * 0.35f, t = size * 0.22f;
        const std::array<Vec3, 4> left{Vec3(-w, -h, 0), Vec3(-w + t, -h, 0), Vec3(t / 2, h, 0), Vec3(-t / 2, h, 0)};
        const std::array<Vec3, 4> right{Vec3(w - t, -h, 0), Vec3(w, -h, 0), Vec3(t / 2, h, 0), Vec3(-t / 2, h, 0)};
        mesh.Face(left, {0, 0, -1}, color);
        mesh.Face(right, {0, 0, -1}, color);
        return mesh.Build("Chevron");
    });
}
