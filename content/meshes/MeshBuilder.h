#pragma once
// Low-poly geometry put together from simple solids. Faces get their own vertices (hard edges:
// the faceted look), every vertex carries its colour, and triangles wind so that
// cross(b - a, c - a) points out of the surface, along the normal. UVs are a box projection in
// the units of the part before its frame places it, so a texture tiles once per cell on any face.
// Beside the mesh it lays down a coarse copy for the shadow map (the mesh's `shadowCaster`):
// every solid without its bevels, round ones with at most kShadowSegments sides and balls
// unsubdivided. Flat details (patches, decals, discs, round parts shorter than kShadowDisc) and small
// parts (thinner than kShadowThin and no bigger than kShadowDetail every way: lamps, trim) are
// left out, their shadows lying inside those of the parts they sit on.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

using Quad = std::array<eng::Vec3, 4>;

class MeshBuilder {
public:
    MeshBuilder();
    MeshBuilder(MeshBuilder&&) = default;
    MeshBuilder& operator=(MeshBuilder&&) = default;
    ~MeshBuilder();

    // Later triangles go into this sub-mesh.
    void SetSubMesh(int subMesh) { subMesh_ = subMesh; }
    // Later solids are placed through this model matrix (a mirror keeps the outside out).
    void SetFrame(const eng::Mat4& frame);

    // One flat convex face; it is turned to face away from `inside`.
    void Face(std::span<const eng::Vec3> rim, const eng::Vec3& inside, const eng::Color& color);
    // A flat quad facing `outward`.
    void Facing(const Quad& quad, const eng::Vec3& outward, const eng::Color& color);

    void Box(const eng::Vec3& min, const eng::Vec3& max, const eng::Color& color);
    // A box whose edges and corners are cut off by `bevel`.
    void BevelBox(const eng::Vec3& min, const eng::Vec3& max, float bevel, const eng::Color& color);
    // A six-sided solid from a bottom and a top quad, both listed the same way round.
    void Block(const Quad& bottom, const Quad& top, const eng::Color& color);
    // A round solid along `axis` from `base`: radius r0 at the base, r1 at the other end (0 makes
    // a cone). Smooth sides shade round; the first rim vertex lies along `seam`. Without
    // `baseCap` the base end is left open (it faces something that hides it).
    void Tube(const eng::Vec3& base, const eng::Vec3& axis, float length, float r0, float r1, int segments,
              const eng::Color& color, bool smooth = true, const eng::Vec3& seam = {0, -1, 0}, bool baseCap = true);
    // A flat round face of `radius` at `center`, facing along `normal`.
    void Disc(const eng::Vec3& center, const eng::Vec3& normal, float radius, int segments, const eng::Color& color);
    // An ellipsoid from a (once subdivided) icosahedron.
    void Ball(const eng::Vec3& center, const eng::Vec3& radii, const eng::Color& color, bool smooth = false,
              int subdivisions = 1);
    // The part of `quad` between fractions u0..u1 (from corner 0 toward 1) and v0..v1 (from
    // corner 0 toward 3), raised `lift` along `outward`: windows, stripes, decals.
    void Patch(const Quad& quad, const eng::Vec3& outward, float u0, float u1, float v0, float v1,
               const eng::Color& color, float lift = kPatchLift);

    // A flat rectangle on the plane where coordinate `axis` is `plane`, facing toward `sign`,
    // spanning lo..hi in the two other axes (ordered as in BoxSide), raised `lift` off the plane.
    void Decal(int axis, int sign, float plane, const eng::Vec2& lo, const eng::Vec2& hi, const eng::Color& color,
               float lift = kPatchLift);

    std::shared_ptr<eng::Mesh> Build(const std::string& name) const;

    // Enough to stay clear of the face below at any distance the camera shows.
    static constexpr float kPatchLift = 0.005f;
    static constexpr int kShadowSegments = 6;
    static constexpr float kShadowDisc = 0.02f;
    static constexpr float kShadowThin = 0.05f;
    static constexpr float kShadowDetail = 0.15f;

private:
    struct Coarse {};
    explicit MeshBuilder(Coarse) {}
    // Lays the coarse copy of an outermost call of the full builder (solids made of other
    // solids forward once, not once per part).
    template <class Lay>
    void Shadow(Lay lay) {
        if (shadow_ && depth_ == 0) lay(*shadow_);
    }
    struct Nested {
        explicit Nested(int& depth) : depth_(++depth) {}
        ~Nested() { --depth_; }
        int& depth_;
    };

    void Triangle(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, const eng::Vec3& na,
                  const eng::Vec3& nb, const eng::Vec3& nc, const eng::Color& color);
    // A convex polygon in model space, already wound outward.
    void Polygon(std::span<const eng::Vec3> rim, const eng::Color& color);
    eng::Vec3 Place(const eng::Vec3& p) const;
    eng::Vec3 PlaceNormal(const eng::Vec3& n) const;

    std::vector<eng::Vec3> positions_;
    std::vector<eng::Vec3> normals_;
    std::vector<eng::Color> colors_;
    std::vector<eng::Vec2> uvs_;
    std::vector<std::vector<uint32_t>> indices_;
    int subMesh_ = 0;
    int depth_ = 0;
    std::unique_ptr<MeshBuilder> shadow_; // null in the coarse copy itself
    eng::Mat4 frame_{1.0f};
    glm::mat3 normalFrame_{1.0f};
};

// The main face of a box on one side (axis 0, 1, 2 = x, y, z; sign ±1), inset by `bevel`.
// Corner 0 to 1 runs along +z on x faces and along +x on the others; corner 0 to 3 runs up
// (+y), or along +z on y faces.
Quad BoxSide(const eng::Vec3& min, const eng::Vec3& max, int axis, int sign, float bevel = 0);
eng::Vec3 AxisSign(int axis, int sign);
