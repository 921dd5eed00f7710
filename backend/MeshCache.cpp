/*
 * Builds vertex and index buffers from engine meshes and keeps them by mesh address. Get checks a
 * stored copy against the mesh's identity and version, and has Upload build a new one when either
 * differs. Upload joins the sub-meshes into one index buffer, settles normals and winding, and
 * records the vertex layout in a vertex array. The instance attributes are only enabled there, so
 * BindInstances must point them at a buffer before a draw.
 */
#include "backend/MeshCache.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Mesh.h"

namespace eng {
namespace {

// The offsets passed to Attribute in Upload and the order of values in its array `v` must change
// together with this.
constexpr int kFloatsPerVertex = 15; // position 3, normal 3, uv 2, colour 4, smoothed normal 3

void Attribute(GLuint index, int size, int offsetFloats) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(offsetFloats) * sizeof(float)));
}

// Vertices at the same place share one normal, the sum of their faces' normals, so that a hull
// grown along them has no cracks at the corners.
std::vector<Vec3> SmoothNormals(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals) {
    // Positions are rounded to a grid of 1/10000, so tiny differences do not split a corner: x of
    // 0.50001 and 0.50004 both become 5000.
    std::map<std::tuple<long, long, long>, Vec3> sums;
    auto key = [](const Vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    for (size_t i = 0; i < positions.size(); ++i) sums[key(positions[i])] += normals[i];
    std::vector<Vec3> smooth(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        Vec3 s = sums[key(positions[i])];
        float length = glm::length(s);
        // Normals that cancel out, as on the two sides of a thin sheet, have no direction to
        // share, so the vertex keeps its own.
        smooth[i] = length > 1e-6f ? s / length : normals[i];
    }
    return smooth;
}

} // namespace

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
}

// The byte offset lets several batches share one instance buffer: the pointers are set anew for
// each batch. The vertex array stays bound, ready for the draw.
void GpuMesh::BindInstances(GLuint instanceBuffer, size_t offset) const {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr GLsizei stride = sizeof(InstanceData);
    // A matrix attribute takes one slot per column, here 5 to 8, each 16 bytes after the last.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(5 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + column * sizeof(Vec4)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(InstanceData, baseColor)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(InstanceData, albedo)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(InstanceData, params)));
}

GpuMesh* MeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->Vertices().empty()) return nullptr;
    auto& slot = meshes_[mesh.get()];
    // A freed mesh's address can come back for a new one: the weak pointer tells them apart.
    if (slot && (slot->source.lock() != mesh || slot->version != mesh->Version())) slot.reset();
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->serial = ++made_;
        Upload(*slot, *mesh);
        slot->source = mesh;
    }
    // A mesh with vertices but no indices keeps its empty copy, so it is not uploaded again until
    // its version changes.
    return slot->all.count > 0 ? slot.get() : nullptr;
}

// Deletes GL objects through ~GpuMesh, so the context must be current.
void MeshCache::Purge() {
    std::erase_if(meshes_, [](const auto& entry) { return entry.second->source.expired(); });
}

void MeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    gpu.version = mesh.Version();
    const auto& positions = mesh.Vertices();
    const size_t count = positions.size();

    std::vector<uint32_t> indices;
    // Counts each vertex once: 0 1 2 2 1 3 gives 4. Each index must be below the vertex count, as
    // `seen` is not range-checked.
    auto distinct = [count](const std::vector<uint32_t>& list) {
        std::vector<bool> seen(count);
        GLsizei n = 0;
        for (uint32_t i : list)
            if (!seen[i]) {
                seen[i] = true;
                ++n;
            }
        return n;
    };
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& sub = mesh.Indices(s);
        // The offset is taken before this sub-mesh is appended: after one of 6 indices, the next
        // starts at byte 24.
        gpu.subMeshes.push_back({static_cast<GLsizei>(sub.size()), indices.size() * sizeof(uint32_t), distinct(sub)});
        indices.insert(indices.end(), sub.begin(), sub.end());
    }
    // Counted afresh instead of summed, since sub-meshes may share vertices.
    gpu.all = {static_cast<GLsizei>(indices.size()), 0, distinct(indices)};

    // The winding of each triangle against the normals it was given decides the front face: with
    // cross(b - a, c - a) pointing out, triangles run clockwise on the screen.
    std::vector<Vec3> normals = mesh.Normals();
    // A normal list of the wrong length is treated as missing, and normals are then built from the
    // faces.
    bool given = normals.size() == count;
    if (!given) normals.assign(count, Vec3(0));
    long agree = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (given) {
            // Each triangle has one vote and the majority decides for the whole mesh, so a few odd
            // triangles do not flip it.
            agree += glm::dot(face, normals[a] + normals[b] + normals[c]) >= 0 ? 1 : -1;
        } else {
            // The cross product is left unnormalised: its length grows with the triangle's area,
            // so large faces weigh more in the shared normal.
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    // A vertex that no triangle uses, or whose faces cancel out, has a zero sum; it points up,
    // because normalising zero would give NaN.
    if (!given)
        for (Vec3& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
    // With built normals `agree` stays 0 and the result is GL_CW, which fits, as they come from
    // the same cross product.
    gpu.frontFace = agree >= 0 ? GL_CW : GL_CCW;

    std::vector<Vec3> smooth = SmoothNormals(positions, normals);
    const auto& uvs = mesh.UVs();
    const auto& colors = mesh.Colors();
    std::vector<float> data;
    data.reserve(count * kFloatsPerVertex);
    for (size_t i = 0; i < count; ++i) {
        // Texture coordinates and colours count only with one entry per vertex; otherwise zero and
        // white stand in.
        Vec2 uv = uvs.size() == count ? uvs[i] : Vec2(0);
        Color c = colors.size() == count ? colors[i] : Color{1, 1, 1, 1};
        const float v[kFloatsPerVertex] = {positions[i].x, positions[i].y, positions[i].z, normals[i].x, normals[i].y,
                                           normals[i].z,   uv.x,           uv.y,           c.r,         c.g,
                                           c.b,            c.a,            smooth[i].x,    smooth[i].y, smooth[i].z};
        data.insert(data.end(), v, v + kFloatsPerVertex);
    }

    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    Attribute(0, 3, 0);
    Attribute(1, 3, 3);
    Attribute(2, 2, 6);
    Attribute(3, 4, 8);
    Attribute(4, 3, 12);
    for (GLuint index = 5; index <= 11; ++index) {
        glEnableVertexAttribArray(index);
        // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
        glVertexAttribDivisor(index, 1);
    }
    glGenBuffers(1, &gpu.indices);
    // The vertex array records this binding, so it has to be made while the array is bound and
    // left in place until the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

} // namespace eng
