/*
 * Builds the hanging magnet as one cached mesh whose origin is the upper end of its cable, with
 * the steel tips at -kUMagnetReach.
 */
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"
#include "content/meshes/Meshes.h"

namespace {

const eng::Color kMagnetRed{0.86f, 0.2f, 0.2f, 1};
const eng::Color kSteel{0.82f, 0.84f, 0.88f, 1};
const eng::Color kCable{0.25f, 0.25f, 0.3f, 1};

} // namespace

std::shared_ptr<eng::Mesh> MakeUMagnetMesh() {
    return CachedMesh("prop/UMagnet", [] {
        MeshBuilder b;
        constexpr float kHalfWidth = 0.7f, kLeg = 0.32f, kDepth = 0.2f, kTip = 0.3f, kHeight = 1.6f;
        constexpr float kBottom = -kUMagnetReach, kTop = kBottom + kHeight;
        // The cable fills what the magnet's height leaves of the reach, ending at y = 0, so the
        // reach must stay greater than 1.6.
        b.Tube({0, kTop, 0}, {0, 1, 0}, kUMagnetReach - kHeight, 0.06f, 0.06f, 6, kCable);
        for (float side : {-1.0f, 1.0f}) {
            const float inner = side * (kHalfWidth - kLeg), outer = side * kHalfWidth;
            // The left leg's outer edge is the smaller x: -0.7 against -0.38. Sorting keeps the
            // box's minimum first on both sides.
            const float x0 = inner < outer ? inner : outer, x1 = inner < outer ? outer : inner;
            b.BevelBox({x0, kBottom, -kDepth}, {x1, kBottom + kTip, kDepth}, 0.04f, kSteel);
            b.BevelBox({x0, kBottom + kTip, -kDepth}, {x1, kTop - kLeg, kDepth}, 0.04f, kMagnetRed);
        }
        b.BevelBox({-kHalfWidth, kTop - kLeg, -kDepth}, {kHalfWidth, kTop, kDepth}, 0.06f, kMagnetRed);
        return b.Build("UMagnet");
    });
}
