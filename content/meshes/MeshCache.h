#pragma once
// Built meshes kept by a key of everything that went into them, shared by every world and every
// renderer. A mesh that something still holds is always kept (building it again would only make
// a second copy). Of the meshes nothing holds any more, the most recently asked for are kept up
// to kUnusedMeshBytes, so that a skin tried again or the next lot of the same size costs no
// rebuild, and the rest are dropped each time a mesh is made (the unused ones may pass the budget
// by the last mesh made, until the next): a player who tries every skin and every room does not
// keep the meshes of them all.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

inline constexpr size_t kUnusedMeshBytes = size_t{8} << 20;

std::shared_ptr<eng::Mesh> CachedMesh(const std::string& key, const std::function<std::shared_ptr<eng::Mesh>()>& make);

// What the cache keeps now: all its meshes, and those of them nothing else holds.
struct MeshCacheContents {
    size_t meshes = 0, bytes = 0;
    size_t unusedMeshes = 0, unusedBytes = 0;
};
MeshCacheContents MeshCacheNow();

// The memory of a mesh's arrays, its shadow caster's included.
size_t MeshBytes(const eng::Mesh& mesh);

// Exact text of a colour, for keys.
std::string ColorKey(const eng::Color& color);
