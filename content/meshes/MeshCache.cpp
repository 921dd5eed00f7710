/*
 * Keeps built meshes in one map for the whole process and hands the same pointer to everyone who
 * asks for a key. CachedMesh stamps each request from a rising counter, builds on a miss and then
 * trims the map. Trimming relies on reference counts, so a mesh can go only once its users have
 * released it. Nothing here locks, so calls must not overlap between threads.
 */
#include "content/meshes/MeshCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

struct Entry {
    std::shared_ptr<eng::Mesh> mesh;
    // Measured once, when the entry is added.
    size_t bytes = 0;
    uint64_t lastAsked = 0;
};

std::unordered_map<std::string, Entry>& Cache() {
    static std::unordered_map<std::string, Entry> cache;
    return cache;
}

uint64_t& AskCounter() {
    static uint64_t counter = 0;
    return counter;
}

// The cache's own pointer is the only one left (a key that made no mesh holds none).
bool Unused(const Entry& entry) { return entry.mesh.use_count() == 1; }

// Drops the unused meshes asked for longest ago until those left fit kUnusedMeshBytes.
void DropUnusedBeyondBudget() {
    auto& cache = Cache();
    // Erasing from an unordered_map leaves iterators to other entries valid, so the list survives
    // the erasing below.
    std::vector<std::unordered_map<std::string, Entry>::iterator> unused;
    size_t unusedBytes = 0;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (!Unused(it->second)) continue;
        unused.push_back(it);
        unusedBytes += it->second.bytes;
    }
    if (unusedBytes <= kUnusedMeshBytes) return;
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a->second.lastAsked < b->second.lastAsked; });
    for (auto it : unused) {
        // Unused meshes of 5, 3 and 2 MiB, oldest first, exceed the 8 MiB budget; dropping the
        // first leaves 5 and the loop stops.
        if (unusedBytes <= kUnusedMeshBytes) break;
        unusedBytes -= it->second.bytes;
        cache.erase(it);
    }
}

template <class T>
size_t ArrayBytes(const std::vector<T>& values) {
    // Capacity, not size, since the spare room takes memory too.
    return values.capacity() * sizeof(T);
}

} // namespace

std::shared_ptr<eng::Mesh> CachedMesh(const std::string& key, const std::function<std::shared_ptr<eng::Mesh>()>& make) {
    auto& cache = Cache();
    const uint64_t asked = ++AskCounter();
    if (auto found = cache.find(key); found != cache.end()) {
        found->second.lastAsked = asked;
        return found->second.mesh;
    }
    std::shared_ptr<eng::Mesh> mesh = make();
    // A key that makes no mesh is kept too, so that it is not made (and its error told) again.
    cache.emplace(key, Entry{mesh, mesh ? MeshBytes(*mesh) : 0, asked});
    // The local `mesh` still holds a reference, so the new mesh counts as used and cannot be
    // dropped here.
    DropUnusedBeyondBudget();
    return mesh;
}

MeshCacheContents MeshCacheNow() {
    MeshCacheContents contents;
    for (const auto& [key, entry] : Cache()) {
        ++contents.meshes;
        contents.bytes += entry.bytes;
        if (!Unused(entry)) continue;
        ++contents.unusedMeshes;
        contents.unusedBytes += entry.bytes;
    }
    return contents;
}

size_t MeshBytes(const eng::Mesh& mesh) {
    size_t bytes = sizeof(eng::Mesh) + ArrayBytes(mesh.Vertices()) + ArrayBytes(mesh.Normals()) +
                   ArrayBytes(mesh.Colors()) + ArrayBytes(mesh.UVs());
    for (int i = 0; i < mesh.SubMeshCount(); ++i) bytes += ArrayBytes(mesh.Indices(i));
    // A mesh may be its own shadow caster; without the second test that would recurse forever.
    if (mesh.shadowCaster && mesh.shadowCaster.get() != &mesh) bytes += MeshBytes(*mesh.shadowCaster);
    return bytes;
}

std::string ColorKey(const eng::Color& color) {
    char text[64];
    // %a writes the binary value without rounding, where short decimals could give two close
    // colours the same key.
    std::snprintf(text, sizeof text, "%a,%a,%a,%a", static_cast<double>(color.r), static_cast<double>(color.g),
                  static_cast<double>(color.b), static_cast<double>(color.a));
    return text;
}
