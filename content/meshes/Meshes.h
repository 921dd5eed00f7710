#pragma once
// The game's look, built in code: low-poly meshes of every car kind, obstacle kind and
// environment piece. Each function is pure and caches its result by its arguments: the same
// arguments give the same shared mesh, which callers must not change.
//
// Space: ground at y = 0, origin at the centre of the footprint; a footprint of w x l cells spans
// x in [-w/2, w/2] (the object's right is +x) and z in [-l/2, l/2] (it faces +z).
// Triangles wind so that cross(b - a, c - a) points out along the normal. Every vertex has
// its colour; UVs are a box projection in cells.
#include <memory>
#include <string>

#include "content/meshes/Palettes.h"
#include "engine/render/Mesh.h"

// Car meshes have two sub-meshes: the paint (the body colour of the palette) and the details.
// One lit material on both draws the car as designed; another material on the paint alone
// recolours the body.
inline constexpr int kCarPaintSubMesh = 0;
inline constexpr int kCarDetailSubMesh = 1;

// Every car kind of content/KindTable.h has its own. An unknown kind is reported and gets Car1x2.
std::shared_ptr<eng::Mesh> MakeCarMesh(const std::string& kind, const CarPalette& palette);

// Every obstacle kind of content/KindTable.h has its own: the special bollard's is its socket,
// the boom gate's its housing and rest. An unknown kind is reported and gets a cone.
std::shared_ptr<eng::Mesh> MakeObstacleMesh(const std::string& kind, const std::string& environmentSkin);
// The bollard's post, standing on its bottom at the origin: it sinks by moving down.
std::shared_ptr<eng::Mesh> MakeBollardPostMesh(const std::string& environmentSkin);
// The boom gate's arm with the hinge at the origin, reaching along +x; it opens by turning
// about z. Placed at BoomGateHinge() in the gate's space it lies on the rest.
std::shared_ptr<eng::Mesh> MakeBoomGateArmMesh(const std::string& environmentSkin);
eng::Vec3 BoomGateHinge();

// The lot surface: a flat top of width x depth cells at y = 0; UVs count cells from the corner at
// -x, -z.
std::shared_ptr<eng::Mesh> MakeLotGroundMesh(int width, int depth, const std::string& environmentSkin);
// Open ground (grass, sand) of any size, its top just below the lot.
std::shared_ptr<eng::Mesh> MakeGroundMesh(float width, float depth, const std::string& environmentSkin);
// One curb stone of length 1 along x, kCurbDepth across z and kCurbHeight high, standing on the
// ground, centred on the origin. It is a low kerb: the bodies of leaving cars pass over it.
inline constexpr float kCurbHeight = 0.04f;
inline constexpr float kCurbDepth = 0.15f;
std::shared_ptr<eng::Mesh> MakeCurbMesh(const std::string& environmentSkin);
// A straight road along x, `width` across z, with a dashed centre line; its top lies just below
// the lot so that the two never fight where they meet.
std::shared_ptr<eng::Mesh> MakeRoadMesh(float length, float width, const std::string& environmentSkin);

// Scenery. Houses stand on 2 x 2 cells, trees and bushes on one. Variants wrap around.
inline constexpr int kHouseVariants = 3;
inline constexpr int kSceneryTreeVariants = 2;
inline constexpr int kBushVariants = 2;
std::shared_ptr<eng::Mesh> MakeHouseMesh(int variant, const std::string& environmentSkin);
std::shared_ptr<eng::Mesh> MakeSceneryTreeMesh(int variant, const std::string& environmentSkin);
std::shared_ptr<eng::Mesh> MakeBushMesh(int variant, const std::string& environmentSkin);

// A street lamp of the skins that have them: the post with its arm reaching along +x, and the
// lamp at the arm's end (drawn glowing), which hangs at StreetLampLight().
std::shared_ptr<eng::Mesh> MakeStreetLampMesh(const std::string& environmentSkin);
std::shared_ptr<eng::Mesh> MakeLampHeadMesh(const std::string& environmentSkin);
eng::Vec3 StreetLampLight();

// Below the lot top: the road and the open ground.
inline constexpr float kRoadSurfaceY = -0.01f;
inline constexpr float kGroundSurfaceY = -0.02f;

// The magnet booster's horseshoe, open side down, 1.4 units wide and 1.6 high, hanging on a cable
// from its origin: its steel tips are kUMagnetReach below the origin, so that held 5.5 units over
// a car they grip its roof.
inline constexpr float kUMagnetReach = 4.5f;
std::shared_ptr<eng::Mesh> MakeUMagnetMesh();
