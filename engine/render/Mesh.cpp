/*
 * Holds triangle geometry and keeps its arrays consistent with one another. SetVertices comes
 * first, since the other setters check their input against the current vertex count. A refused
 * call returns before changing anything, so the old data and the version stay; an accepted one
 * raises the version.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

bool Bounds::Contains(const Vec3& p) const {
    Vec3 lo = Min(), hi = Max();
    // The faces count as inside, so a box of zero size still contains its centre.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Bounds Bounds::FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

Bounds Bounds::Transformed(const Mat4& m) const {
    Vec3 worldExtents(0);
    // Column `axis` of the matrix is where that local axis lands in the world. Taking absolute
    // values adds up the furthest reach whatever the signs: half sizes (1, 2, 3) turned 90 degrees
    // about y become (3, 2, 1).
    for (int axis = 0; axis < 3; ++axis) worldExtents += glm::abs(Vec3(m[axis])) * extents[axis];
    return {Vec3(m * Vec4(center, 1)), worldExtents};
}

Bounds Bounds::Joined(const Bounds& other) const {
    return FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

void Mesh::SetVertices(std::vector<Vec3> positions) {
    // Old indices could point past a shorter vertex list, and per-vertex arrays would no longer
    // pair up.
    if (positions.size() != vertices_.size()) {
        normals_.clear();
        colors_.clear();
        uvs_.clear();
        subMeshes_.clear();
    }
    vertices_ = std::move(positions);
    if (vertices_.empty()) {
        bounds_ = {};
    } else {
        // Starting from a real vertex rather than zero keeps the origin out of the box when the
        // mesh lies away from it.
        Vec3 lo = vertices_[0], hi = vertices_[0];
        for (const Vec3& v : vertices_) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
    ++version_;
}

bool Mesh::FitsVertices(size_t count, const char* what) const {
    // An empty array is refused too, unless the mesh has no vertices, so attributes cannot be
    // cleared this way.
    if (count == vertices_.size()) return true;
    Log::Error("mesh '" + name + "': " + std::to_string(count) + " " + what + " for " +
               std::to_string(vertices_.size()) + " vertices; ignored");
    return false;
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    if (!FitsVertices(normals.size(), "normals")) return;
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!FitsVertices(colors.size(), "colours")) return;
    colors_ = std::move(colors);
    ++version_;
}

void Mesh::SetUVs(std::vector<Vec2> uvs) {
    if (!FitsVertices(uvs.size(), "uvs")) return;
    uvs_ = std::move(uvs);
    ++version_;
}

void Mesh::SetIndices(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) {
        Log::Error("mesh '" + name + "': negative sub-mesh " + std::to_string(subMesh) + "; ignored");
        return;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("mesh '" + name + "': " + std::to_string(indices.size()) +
                   " indices do not make whole triangles; ignored");
        return;
    }
    // Checked against the vertices present now, so indices set before any vertices are refused
    // unless the list is empty.
    auto past = std::find_if(indices.begin(), indices.end(),
                             [&](uint32_t i) { return i >= vertices_.size(); });
    if (past != indices.end()) {
        Log::Error("mesh '" + name + "': index " + std::to_string(*past) + " past the " +
                   std::to_string(vertices_.size()) + " vertices; ignored");
        return;
    }
    // Filling sub-mesh 2 of a mesh without any also makes 0 and 1, both empty.
    if (static_cast<size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    ++version_;
}

const std::vector<uint32_t>& Mesh::Indices(int subMesh) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<uint32_t> none;
    if (subMesh < 0 || subMesh >= SubMeshCount()) return none;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

} // namespace eng
