#pragma once
// Triangle geometry in the model's own space. Meshes are shared between renderers through
// std::shared_ptr. Data goes in through setters so that the bounds stay right and a GPU copy can
// tell from Version() that it is stale.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Axis-aligned box given by its centre and half size.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(const Vec3& p) const;
    static Bounds FromMinMax(const Vec3& min, const Vec3& max);
    // The box round this one carried by `m`: each world axis gets the sum of its half sizes
    // carried onto it.
    Bounds Transformed(const Mat4& m) const;
    // The box round both.
    Bounds Joined(const Bounds& other) const;
};

class Mesh {
public:
    explicit Mesh(std::string meshName = "") : name(std::move(meshName)) {}

    std::string name;
    // Thrown into the shadow map in this mesh's place when set: a coarser shape whose outline
    // along the light is nearly the same, so the shadow costs fewer triangles. Set it when the
    // mesh is made; an empty one throws no shadow.
    std::shared_ptr<Mesh> shadowCaster;

    // Recomputes the bounds. A different vertex count starts a new shape: the other attributes
    // and the indices are cleared. The same count (vertices moved) keeps them.
    void SetVertices(std::vector<Vec3> positions);
    // One entry per vertex; an array of another length is refused with an error.
    void SetNormals(std::vector<Vec3> normals);
    void SetColors(std::vector<Color> colors);
    void SetUVs(std::vector<Vec2> uvs);
    // Triangles of one sub-mesh (each sub-mesh is drawn with the renderer's material of the same
    // index). A count that is not a multiple of 3 or an index past the vertices is refused.
    void SetIndices(std::vector<uint32_t> indices, int subMesh = 0);

    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<Vec3>& Normals() const { return normals_; }
    const std::vector<Color>& Colors() const { return colors_; }
    const std::vector<Vec2>& UVs() const { return uvs_; }
    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Empty for a sub-mesh that does not exist.
    const std::vector<uint32_t>& Indices(int subMesh = 0) const;

    const Bounds& GetBounds() const { return bounds_; }
    // Goes up on every change.
    uint64_t Version() const { return version_; }

private:
    bool FitsVertices(size_t count, const char* what) const;

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Color> colors_;
    std::vector<Vec2> uvs_;
    std::vector<std::vector<uint32_t>> subMeshes_;
    Bounds bounds_;
    uint64_t version_ = 0;
};

} // namespace eng
