#pragma once
// GPU copies of meshes, made on first use and again when the mesh changes. Each copy knows which
// way its triangles wind as seen from the front (taken from the normals the mesh gives), so that
// meshes of either convention are culled right.
#include "backend/GlApi.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Mesh;

// Per-instance data as the programs read it (attributes 5..11).
struct InstanceData {
    Mat4 model{1};
    Vec4 baseColor{1, 1, 1, 1};
    Vec4 albedo{0, 0, 0, 0};
    Vec4 params{0, 1, 0, 0}; // x grey intensity, y receives shadows, z outline width
};

struct GpuMesh {
    struct Range {
        GLsizei count = 0;
        size_t offset = 0;    // bytes into the index buffer
        GLsizei vertices = 0; // distinct vertices its indices name
    };
    GLuint vao = 0, vertices = 0, indices = 0;
    std::vector<Range> subMeshes;
    Range all;                  // every sub-mesh at once
    GLenum frontFace = GL_CW;   // the winding of front-facing triangles on screen
    uint64_t version = 0;
    uint64_t serial = 0;        // tells this copy from every other made in the run
    std::weak_ptr<Mesh> source;

    GpuMesh() = default;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();
    // Points the instance attributes at `offset` bytes into the bound instance buffer.
    void BindInstances(GLuint instanceBuffer, size_t offset) const;
};

class MeshCache {
public:
    // Null for a mesh without triangles.
    GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    // Frees the copies of meshes that no longer exist.
    void Purge();

private:
    void Upload(GpuMesh& gpu, const Mesh& mesh);
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    uint64_t made_ = 0;
};

} // namespace eng
