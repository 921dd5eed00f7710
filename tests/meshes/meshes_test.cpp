/*
 * Builds the game's cars, obstacles, environment pieces and furniture in code and checks their
 * geometry, colours and fallbacks. Kinds and footprints come from the level catalogue, names of
 * skins from the mesh code, and the two are crossed so that a new row is tested without a new
 * test. Each mesh passes WellFormed first, since the later checks on bounds, colours and UVs rely
 * on matching attribute counts and valid indices. OnFootprint then compares its box with the cells
 * it may occupy. Comparing the returned pointers shows which arguments share one cached mesh. The
 * last tests turn to the builder: which corners it welds, and how coarse a shadow caster it
 * attaches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/meshes/FurnitureMeshes.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Meshes.h"
#include "content/meshes/PaintedMesh.h"
#include "content/rooms/RoomDesigns.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "level/LevelLoader.h"

using eng::Bounds;
using eng::Mesh;
using eng::Vec3;

namespace {

// The catalogue is loaded on the first call and kept for the whole run, so the tests share one
// copy and a load error is reported in whichever test asks first.
const LevelDatabase& Catalogue() {
    static const LevelDatabase database = [] {
        LevelLoadResult result = LevelLoader::Load(CURBSIDE_ASSETS_DIR);
        // EXPECT, because a fatal assertion returns without a value and this lambda has to return
        // the database.
        EXPECT_TRUE(result.errors.empty());
        return std::move(*result.database);
    }();
    return database;
}

// Every attribute per vertex, unit normals, whole triangles inside the vertex range, no
// sliver, and each triangle wound outward along its normals.
testing::AssertionResult WellFormed(const Mesh& mesh) {
    // The checks go from cheap to dependent: equal counts let the loop below read normals and
    // colours by vertex index, and the index range is proved before any triangle reads its
    // corners.
    size_t count = mesh.Vertices().size();
    if (count == 0) return testing::AssertionFailure() << mesh.name << ": no vertices";
    if (mesh.Normals().size() != count || mesh.Colors().size() != count || mesh.UVs().size() != count)
        return testing::AssertionFailure() << mesh.name << ": attribute counts differ";
    for (size_t i = 0; i < count; ++i) {
        if (std::abs(glm::length(mesh.Normals()[i]) - 1.0f) > 1e-4f)
            return testing::AssertionFailure() << mesh.name << ": normal " << i << " is not unit length";
        const eng::Color& c = mesh.Colors()[i];
        // Written as a negated range so that NaN fails as well: both comparisons with NaN are
        // false, while a test for "below 0 or above 1" would let it through.
        for (float channel : {c.r, c.g, c.b, c.a})
            if (!(channel >= 0 && channel <= 1)) return testing::AssertionFailure() << mesh.name << ": colour " << i;
    }
    // Counted over all submeshes, so one empty submesh is accepted as long as another has
    // triangles.
    size_t triangles = 0;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& indices = mesh.Indices(s);
        if (indices.size() % 3) return testing::AssertionFailure() << mesh.name << ": broken triangle";
        for (size_t t = 0; t < indices.size(); t += 3) {
            for (size_t k = 0; k < 3; ++k)
                if (indices[t + k] >= count) return testing::AssertionFailure() << mesh.name << ": index out of range";
            Vec3 a = mesh.Vertices()[indices[t]], b = mesh.Vertices()[indices[t + 1]], c = mesh.Vertices()[indices[t + 2]];
            // The cross product points to the side from which a, b, c run counter-clockwise, and
            // its length is twice the area. Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0), a
            // triangle facing up.
            Vec3 face = glm::cross(b - a, c - a);
            // The sum stays unnormalised because only the sign of its dot product with the face
            // matters. Smooth normals may lean away from the face, but together they must still
            // point to its outer side.
            Vec3 n = mesh.Normals()[indices[t]] + mesh.Normals()[indices[t + 1]] + mesh.Normals()[indices[t + 2]];
            if (glm::length(face) < 1e-9f) return testing::AssertionFailure() << mesh.name << ": degenerate triangle";
            if (glm::dot(face, n) <= 0) return testing::AssertionFailure() << mesh.name << ": triangle wound inward";
        }
        triangles += indices.size() / 3;
    }
    if (triangles == 0) return testing::AssertionFailure() << mesh.name << ": no triangles";
    return testing::AssertionSuccess();
}

// Inside the footprint, standing on the ground and filling most of it.
testing::AssertionResult OnFootprint(const Bounds& b, float width, float length, float fill = 0.35f) {
    // Absorbs rounding in the bounds. The footprint is centred on the origin, so a width of 2
    // allows x from -1.001 to 1.001.
    const float margin = 1e-3f;
    Vec3 lo = b.Min(), hi = b.Max();
    if (lo.x < -width / 2 - margin || hi.x > width / 2 + margin || lo.z < -length / 2 - margin ||
        hi.z > length / 2 + margin)
        return testing::AssertionFailure() << "x " << lo.x << ".." << hi.x << ", z " << lo.z << ".." << hi.z
                                           << " leaves " << width << " x " << length;
    // The fill parameter is a length that may stay empty on each axis, not a fraction: with the
    // default 0.35 a 1 x 3 footprint needs a box of at least 0.65 x 2.65.
    if (b.Size().x < width - fill || b.Size().z < length - fill)
        return testing::AssertionFailure() << "size " << b.Size().x << " x " << b.Size().z << " leaves " << width
                                           << " x " << length << " mostly empty";
    // Tested both ways, so a mesh that floats fails like one that sinks into the ground.
    if (std::abs(lo.y) > margin) return testing::AssertionFailure() << "bottom at " << lo.y;
    return testing::AssertionSuccess();
}

// Gives one colour per index, in drawing order, so a shared vertex appears once for each corner
// using it. Two results are equal only if the submeshes agree corner by corner.
std::vector<eng::Color> ColorsOf(const Mesh& mesh, int subMesh) {
    std::vector<eng::Color> out;
    for (uint32_t i : mesh.Indices(subMesh)) out.push_back(mesh.Colors()[i]);
    return out;
}

// The weights add up to 1, so black gives 0 and white gives 1, and the palette tests can set plain
// limits for "dark" and "light".
float Luminance(const eng::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST(CarMeshes, EveryKindInEverySkinFitsItsFootprint) {
    // Without this an empty catalogue would run the loops zero times and pass.
    ASSERT_FALSE(Catalogue().movableObjects.empty());
    for (const MovableObject& kind : Catalogue().movableObjects)
        for (const std::string& skin : CarSkinNames()) {
            SCOPED_TRACE(kind.name + " in " + skin);
            // The paint comes from the kind's own shopIndex, so each kind is built in one paint
            // per skin.
            auto mesh = MakeCarMesh(kind.name, MakeCarPalette(skin, kind.name, kind.shopIndex));
            ASSERT_TRUE(WellFormed(*mesh));
            EXPECT_EQ(mesh->name, kind.name) << "a kind of its own, not the fallback";
            // A kind's Size().y is its length on the ground and is compared with the mesh's z
            // extent; height is checked apart, below.
            EXPECT_TRUE(OnFootprint(mesh->GetBounds(), static_cast<float>(kind.Size().x), static_cast<float>(kind.Size().y)));
            EXPECT_GT(mesh->GetBounds().Max().y, 0.5f);
            EXPECT_LT(mesh->GetBounds().Max().y, 1.5f);
            EXPECT_FALSE(mesh->Indices(kCarPaintSubMesh).empty());
            EXPECT_FALSE(mesh->Indices(kCarDetailSubMesh).empty());
        }
}

TEST(CarMeshes, OnlyThePaintFollowsTheBodyColour) {
    CarPalette red = MakeCarPalette("Classic", "Car1x3", 0);
    CarPalette mint = red;
    // Only the body differs between the two palettes, so any other difference in the meshes comes
    // from the body colour leaking into them.
    mint.body = {0.6f, 0.9f, 0.7f};
    auto a = MakeCarMesh("Car1x3", red);
    auto b = MakeCarMesh("Car1x3", mint);
    // Compares pointers: a cache that overlooked the body colour would hand back the red car for
    // the mint one.
    ASSERT_NE(a, b);
    for (const eng::Color& c : ColorsOf(*a, kCarPaintSubMesh)) ASSERT_EQ(c, red.body);
    for (const eng::Color& c : ColorsOf(*b, kCarPaintSubMesh)) ASSERT_EQ(c, mint.body);
    // Windows, wheels and other details must not be tinted by the paint, and the shape must not
    // depend on it either, hence the exact comparison of vertices.
    EXPECT_EQ(ColorsOf(*a, kCarDetailSubMesh), ColorsOf(*b, kCarDetailSubMesh));
    EXPECT_EQ(a->Vertices(), b->Vertices());
    EXPECT_EQ(MakeCarMesh("Car1x3", red), a) << "the same arguments give the cached mesh";
}

TEST(CarPalettes, SkinsPaintCarsApartButKeepTheSpecialCars) {
    for (const std::string& skin : CarSkinNames()) {
        SCOPED_TRACE(skin);
        for (int i = 0; i < 4; ++i) EXPECT_NE(CarBodyColor(skin, i), CarBodyColor(skin, i + 1)) << "neighbours differ";
        // The two indices lie 8 apart. The negative one matters because % in C++ keeps the sign:
        // -1 % 8 is -1, not 7.
        EXPECT_EQ(CarBodyColor(skin, -1), CarBodyColor(skin, 7)) << "indices wrap";
        // The special cars get an ordinary paint index here, which must not win over their own
        // colours in any skin.
        CarPalette vip = MakeCarPalette(skin, "VIPCar", 3);
        EXPECT_LT(Luminance(vip.body), 0.1f) << "black";
        EXPECT_GT(vip.accent.r, 0.9f);
        EXPECT_LT(vip.accent.b, 0.4f) << "gold";
        CarPalette ambulance = MakeCarPalette(skin, "Ambulance", 4);
        EXPECT_GT(Luminance(ambulance.body), 0.9f) << "white";
        EXPECT_GT(ambulance.accent.r, 0.8f);
        EXPECT_LT(ambulance.accent.g, 0.2f) << "red";
    }
    EXPECT_NE(CarBodyColor("Classic", 0), CarBodyColor("Pastel", 0));
    EXPECT_NE(CarBodyColor("Pastel", 0), CarBodyColor("Neon", 0));
}

TEST(CarMeshes, BadNamesAreReportedAndDrawnAsDefaults) {
    eng::World world;
    // The message is looked for after the call that causes it, and the result is compared with
    // Classic to show that the whole palette falls back, not just the body.
    CarPalette palette = MakeCarPalette("Chrome", "Car1x2", 0);
    EXPECT_TRUE(eng::Log::Contains("car skin 'Chrome' is unknown; painting it as Classic"));
    EXPECT_EQ(palette, MakeCarPalette("Classic", "Car1x2", 0));
    // Equal pointers: an unknown kind shares the mesh of its fallback instead of adding a copy to
    // the cache. The call also writes the message that the next line looks for.
    EXPECT_EQ(MakeCarMesh("Hovercraft", palette), MakeCarMesh("Car1x2", palette));
    EXPECT_TRUE(eng::Log::Contains("car kind 'Hovercraft' has no mesh; drawing it as Car1x2"));
    EXPECT_EQ(MakeObstacleMesh("Cow", "City"), MakeObstacleMesh("Cone", "City"));
    EXPECT_TRUE(eng::Log::Contains("obstacle kind 'Cow' has no mesh; drawing it as a cone"));
    EXPECT_EQ(MakeCurbMesh("Moon"), MakeCurbMesh("City"));
    EXPECT_TRUE(eng::Log::Contains("environment skin 'Moon' is unknown; drawing it as City"));
}

TEST(ObstacleMeshes, EveryKindInEverySkinFitsItsFootprint) {
    ASSERT_FALSE(Catalogue().obstacles.empty());
    for (const Obstacle& kind : Catalogue().obstacles)
        for (const std::string& skin : EnvironmentSkinNames()) {
            SCOPED_TRACE(kind.name + " in " + skin);
            auto mesh = MakeObstacleMesh(kind.name, skin);
            ASSERT_TRUE(WellFormed(*mesh));
            EXPECT_EQ(mesh->name, kind.name);
            // Obstacles may be slimmer than cars: with 0.65 allowed empty, one cell needs a box
            // only 0.35 wide.
            EXPECT_TRUE(OnFootprint(mesh->GetBounds(), static_cast<float>(kind.Size().x), static_cast<float>(kind.Size().y),
                                    0.65f));
            // The bollard's socket is flat: its post is a mesh of its own.
            if (kind.name != "SpecialBollard") {
                EXPECT_GT(mesh->GetBounds().Max().y, 0.3f) << "stands up";
            }
        }
    // Different pointers show that the skin takes part in choosing the mesh.
    EXPECT_NE(MakeObstacleMesh("Barrier", "City"), MakeObstacleMesh("Barrier", "Beach"));
}

TEST(ObstacleMeshes, MovingPartsSitOnTheirBases) {
    for (const std::string& skin : EnvironmentSkinNames()) {
        SCOPED_TRACE(skin);
        auto post = MakeBollardPostMesh(skin);
        ASSERT_TRUE(WellFormed(*post));
        // A post is thin, so 0.8 of the cell may stay empty and a box 0.2 wide is enough.
        EXPECT_TRUE(OnFootprint(post->GetBounds(), 1, 1, 0.8f));
        EXPECT_GT(post->GetBounds().Max().y, 0.5f) << "tall enough to block a car";

        auto arm = MakeBoomGateArmMesh(skin);
        ASSERT_TRUE(WellFormed(*arm));
        // The arm is modelled around its hinge at x = 0, with a short tail behind it, so that
        // turning it about its own origin swings it like a gate.
        EXPECT_LT(arm->GetBounds().Min().x, 0.0f);
        EXPECT_GT(arm->GetBounds().Max().x, 1.3f) << "reaches along +x from the hinge";
        // Moves the arm's box from hinge space into the gate's space. A shift changes the centre
        // and leaves the extents alone; a turned arm would need its box worked out anew.
        Bounds placed{arm->GetBounds().center + BoomGateHinge(), arm->GetBounds().extents};
        Bounds housing = MakeObstacleMesh("BoomGate", skin)->GetBounds();
        EXPECT_GE(placed.Min().x, housing.Min().x);
        // The 2-wide footprint is centred on the origin, so its right edge is at x = 1.
        EXPECT_LE(placed.Max().x, 1.0f) << "closed, the arm stays on the 2 x 1 footprint";
        EXPECT_GT(placed.Min().y, 0.3f) << "raised off the ground";
        EXPECT_LT(placed.Max().y, housing.Max().y) << "hinged below the top of the housing";
    }
}

TEST(EnvironmentMeshes, PiecesHaveTheirSizes) {
    for (const std::string& skin : EnvironmentSkinNames()) {
        SCOPED_TRACE(skin);
        auto lot = MakeLotGroundMesh(6, 8, skin);
        ASSERT_TRUE(WellFormed(*lot));
        // The exact comparison holds because halves of 6 and 8 are exact in floating point. Both y
        // values are 0: the lot is the level the road and ground are measured against.
        EXPECT_EQ(lot->GetBounds().Min(), Vec3(-3, 0, -4));
        EXPECT_EQ(lot->GetBounds().Max(), Vec3(3, 0, 4));
        eng::Vec2 uvMax{0, 0};
        // Takes only vertices facing up, so UVs on other sides could not affect the result.
        // Reaching (6, 8) on a 6 x 8 lot means one UV unit per cell.
        for (size_t i = 0; i < lot->Vertices().size(); ++i)
            if (lot->Normals()[i].y > 0.99f) uvMax = glm::max(uvMax, lot->UVs()[i]);
        EXPECT_EQ(uvMax, eng::Vec2(6, 8)) << "the top's UVs count cells";

        auto curb = MakeCurbMesh(skin);
        ASSERT_TRUE(WellFormed(*curb));
        EXPECT_FLOAT_EQ(curb->GetBounds().Size().x, 1.0f);
        EXPECT_FLOAT_EQ(curb->GetBounds().Min().y, 0.0f);

        auto road = MakeRoadMesh(5, 2, skin);
        ASSERT_TRUE(WellFormed(*road));
        EXPECT_NEAR(road->GetBounds().Size().x, 5, 1e-4f);
        EXPECT_NEAR(road->GetBounds().Size().z, 2, 1e-4f);
        // Lot, road and ground are stacked strictly downward, as surfaces at one height would
        // flicker against each other where they overlap.
        EXPECT_LT(road->GetBounds().Max().y, 0.0f) << "below the lot";

        auto ground = MakeGroundMesh(10, 3, skin);
        ASSERT_TRUE(WellFormed(*ground));
        EXPECT_LT(ground->GetBounds().Max().y, road->GetBounds().Max().y) << "below the road";

        for (int v = 0; v < kHouseVariants; ++v) {
            auto house = MakeHouseMesh(v, skin);
            ASSERT_TRUE(WellFormed(*house));
            // With 0.5 allowed empty, a house must span at least 1.5 of its 2 cells each way;
            // trees and bushes below need 0.5 of their single cell.
            EXPECT_TRUE(OnFootprint(house->GetBounds(), 2, 2, 0.5f)) << "house " << v;
        }
        for (int v = 0; v < kSceneryTreeVariants; ++v) {
            auto tree = MakeSceneryTreeMesh(v, skin);
            ASSERT_TRUE(WellFormed(*tree));
            EXPECT_TRUE(OnFootprint(tree->GetBounds(), 1, 1, 0.5f)) << "tree " << v;
        }
        for (int v = 0; v < kBushVariants; ++v) {
            auto bush = MakeBushMesh(v, skin);
            ASSERT_TRUE(WellFormed(*bush));
            EXPECT_TRUE(OnFootprint(bush->GetBounds(), 1, 1, 0.5f)) << "bush " << v;
        }
        EXPECT_NE(MakeHouseMesh(0, skin), MakeHouseMesh(1, skin));
        // Variant numbers past the end start over, so callers may pass any running count from 0
        // up.
        EXPECT_EQ(MakeHouseMesh(kHouseVariants, skin), MakeHouseMesh(0, skin)) << "variants wrap";
    }
}

// Every piece of every room: well formed, standing on the floor or flat on its wall, its three
// variants three different models, and the same colours when drawn from its palette.
TEST(FurnitureMeshes, EveryPieceOfTheRoomsIsSoundInEachVariant) {
    for (const RoomDesign& room : RoomDesigns())
        for (const PlaceDesign& place : room.places) {
            // Starts empty for each place, so variants are compared within one place and not with
            // other furniture.
            std::vector<std::shared_ptr<Mesh>> variants;
            for (int v = 0; v < kFurnitureVariants; ++v) {
                SCOPED_TRACE(place.kind + std::to_string(v));
                auto mesh = MakeFurnitureMesh(place.kind, v);
                ASSERT_NE(mesh, nullptr);
                ASSERT_TRUE(WellFormed(*mesh));
                const Bounds b = mesh->GetBounds();
                // A hanging piece is modelled with the wall at z = 0 and gets a looser tolerance
                // than one on the floor; its height is not checked here.
                if (place.hangs) {
                    EXPECT_NEAR(b.Min().z, 0, 0.02f) << "its back on the wall";
                } else {
                    EXPECT_NEAR(b.Min().y, 0, 1e-3f) << "on the floor";
                }
                // Painting moves the colours from the vertices into a small palette picture and
                // points each vertex's UV at its texel. The loop reads every texel back to prove
                // that no colour got lost.
                const PaintedMesh painted = PaintFromVertexColors(*mesh, "palette");
                const eng::Sprite& palette = painted.palette;
                for (size_t i = 0; i < mesh->Vertices().size(); ++i) {
                    const eng::Vec2 uv = painted.mesh->UVs()[i];
                    // Truncation picks the texel containing the UV: in a palette 8 wide, 0.3125
                    // gives 2.5 and so column 2, whose centre it is. UVs must stay below 1, or the
                    // index would leave the row.
                    const int x = static_cast<int>(uv.x * static_cast<float>(palette.size.x));
                    const int y = static_cast<int>(uv.y * static_cast<float>(palette.size.y));
                    const uint8_t* texel = &palette.pixels[static_cast<size_t>((y * palette.size.x + x) * 4)];
                    const eng::Color c = mesh->Colors()[i];
                    // One step of 255 is allowed for rounding to a byte: a channel of 0.5 is 127.5
                    // and may be stored as 127 or 128.
                    ASSERT_NEAR(texel[0], c.r * 255, 1) << "vertex " << i;
                    ASSERT_NEAR(texel[1], c.g * 255, 1) << "vertex " << i;
                    ASSERT_NEAR(texel[2], c.b * 255, 1) << "vertex " << i;
                    // White leaves the palette colour as it is where a material multiplies the
                    // two; keeping the old colours would tint it twice.
                    ASSERT_EQ(painted.mesh->Colors()[i], (eng::Color{1, 1, 1, 1}));
                }
                // Each variant is compared with the earlier ones, which covers every pair once. It
                // fails only when both vertex count and box size match, so a recoloured copy is
                // caught.
                for (const auto& other : variants)
                    EXPECT_FALSE(other->Vertices().size() == mesh->Vertices().size() &&
                                 glm::distance(other->GetBounds().Size(), b.Size()) < 0.05f)
                        << "a model of its own";
                variants.push_back(mesh);
            }
        }
    // Furniture does not wrap or fall back as houses and cars do: callers must be ready for null.
    EXPECT_EQ(MakeFurnitureMesh("Sofa", kFurnitureVariants), nullptr);
    EXPECT_EQ(MakeFurnitureMesh("Spaceship", 0), nullptr);
}

} // namespace

namespace {

// Three indices make a triangle, so this measures drawing cost, which the vertex count does not
// once corners are shared.
size_t IndexCount(const Mesh& mesh) {
    size_t count = 0;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) count += mesh.Indices(s).size();
    return count;
}

// Corners that agree in every attribute are one vertex (each shaded once); corners across a hard
// edge or of another colour keep their own, or the faceted look would go round.
TEST(MeshBuilderWelding, CornersAreSharedWithinAFaceOnly) {
    const eng::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // Each case has a plain function pointer, which lambdas without captures convert to. Both
    // colours are passed to every case so that the signatures match.
    struct Case {
        const char* what;
        void (*build)(MeshBuilder&, const eng::Color&, const eng::Color&);
        size_t vertices, indices;
    } cases[] = {
        {"a box: four corners per face", [](MeshBuilder& m, const eng::Color& a, const eng::Color&) {
             // Six faces of 4 corners make 24 vertices; two triangles per face make 36 indices.
             m.Box({0, 0, 0}, {1, 1, 1}, a);
         }, 24, 36},
        {"a bevelled box: faces, edge strips and corner triangles apart", [](MeshBuilder& m, const eng::Color& a, const eng::Color&) {
             // The 6 faces and 12 edge strips are quads and the 8 corners single triangles: 24 +
             // 48 + 24 = 96 vertices, and 12 + 24 + 8 = 44 triangles.
             m.BevelBox({0, 0, 0}, {1, 1, 1}, 0.1f, a);
         }, 6 * 4 + 12 * 4 + 8 * 3, 44 * 3},
        {"two decals in one place, of two colours", [](MeshBuilder& m, const eng::Color& a, const eng::Color& b) {
             // Position, normal and UV agree here and only colour differs, so welding that ignored
             // colour would leave 4 vertices instead of 8.
             m.Decal(1, 1, 0, {0, 0}, {1, 1}, a);
             m.Decal(1, 1, 0, {0, 0}, {1, 1}, b);
         }, 8, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshBuilder builder;
        c.build(builder, red, blue);
        auto mesh = builder.Build("welded");
        ASSERT_TRUE(WellFormed(*mesh));
        EXPECT_EQ(mesh->Vertices().size(), c.vertices);
        EXPECT_EQ(IndexCount(*mesh), c.indices);
    }
}

// The shadow map gets each model's coarse copy: it must throw nearly the same shadow (its box
// inside the model's and filling it, short of a lamp or a bolt) for a fraction of the triangles.
TEST(MeshBuilderShadows, EveryModelThrowsItsShadowFromAFewTriangles) {
    // One skin is enough for each sort of model here; the tests above go through the others.
    std::vector<std::shared_ptr<Mesh>> models;
    for (const MovableObject& kind : Catalogue().movableObjects)
        models.push_back(MakeCarMesh(kind.name, MakeCarPalette("Classic", kind.name, kind.shopIndex)));
    for (const Obstacle& kind : Catalogue().obstacles) models.push_back(MakeObstacleMesh(kind.name, "City"));
    for (int v = 0; v < kHouseVariants; ++v) models.push_back(MakeHouseMesh(v, "City"));
    for (int v = 0; v < kSceneryTreeVariants; ++v) models.push_back(MakeSceneryTreeMesh(v, "City"));
    models.push_back(MakeBollardPostMesh("City"));
    size_t fullCorners = 0, coarseCorners = 0;
    for (const auto& model : models) {
        SCOPED_TRACE(model->name);
        const std::shared_ptr<Mesh>& caster = model->shadowCaster;
        ASSERT_TRUE(caster);
        ASSERT_TRUE(WellFormed(*caster));
        // A single simple model may keep all its triangles. The saving is demanded of the total,
        // after the loop.
        EXPECT_LE(IndexCount(*caster), IndexCount(*model));
        fullCorners += IndexCount(*model);
        coarseCorners += IndexCount(*caster);
        const Bounds full = model->GetBounds(), coarse = caster->GetBounds();
        const Vec3 slack(1e-4f);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(coarse.Min(), full.Min() - slack)));
        EXPECT_TRUE(glm::all(glm::lessThanEqual(coarse.Max(), full.Max() + slack)));
        // On each axis the caster spans at least 85% of the model less 0.02: a side of 2 may
        // shrink to 1.68. The fixed part gives thin sides some room.
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(coarse.Size(), full.Size() * 0.85f - Vec3(0.02f))));
    }
    // Whole-number form of "at most 40%": 10000 full corners allow 4000 coarse ones.
    EXPECT_LE(coarseCorners * 10, fullCorners * 4) << "the shadow pass draws well under half the triangles";
    MeshBuilder flat;
    flat.Decal(1, 1, 0, {0, 0}, {1, 1}, {1, 1, 1, 1});
    // The caster is an empty mesh, not a null pointer, so code that draws shadows can treat flat
    // models like the rest.
    EXPECT_TRUE(flat.Build("decal")->shadowCaster->Vertices().empty()) << "a decal throws nothing";
}

} // namespace
