#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/KindTable.h"
#include "content/meshes/Meshes.h"
#include "content/meshes/MeshCache.h"
#include "content/meshes/Palettes.h"

namespace {

// A mesh of about a megabyte, counted when made.
std::shared_ptr<eng::Mesh> Megabyte(int& made) {
    ++made;
    auto mesh = std::make_shared<eng::Mesh>("megabyte");
    mesh->SetVertices(std::vector<eng::Vec3>((1 << 20) / sizeof(eng::Vec3), eng::Vec3{0, 0, 0}));
    return mesh;
}

// Every car of every skin in every paint, each let go once made: what a long session that tries
// every skin asks of the cache. The meshes nobody holds are kept within the budget, not all.
TEST(MeshCache, MeshesLetGoAreKeptWithinTheBudget) {
    size_t made = 0, bytes = 0, largest = 0;
    for (const std::string& skin : CarSkinNames())
        for (const CarKindRow& kind : CarKindTable())
            for (int paint = 0; paint < 8; ++paint) {
                const size_t size = MeshBytes(*MakeCarMesh(kind.name, MakeCarPalette(skin, kind.name, paint)));
                bytes += size;
                largest = std::max(largest, size);
                ++made;
            }
    ASSERT_GT(bytes, 2 * kUnusedMeshBytes) << made << " car meshes: the test asks for more than the budget";
    const MeshCacheContents kept = MeshCacheNow();
    EXPECT_LE(kept.unusedBytes, kUnusedMeshBytes + largest) << "the budget, passed by the last mesh made at most";
    EXPECT_LT(kept.bytes, bytes / 2) << kept.meshes << " meshes kept of " << made;
}

TEST(MeshCache, AHeldMeshIsSharedAndTheLatestLetGoAreGivenBack) {
    int made = 0;
    auto make = [&made] { return Megabyte(made); };
    std::shared_ptr<eng::Mesh> held = CachedMesh("test/held", make);
    const int dropped = 3 * static_cast<int>(kUnusedMeshBytes >> 20); // three budgets' worth
    for (int i = 0; i < dropped; ++i) CachedMesh("test/dropped " + std::to_string(i), make);
    const int madeBefore = made;
    EXPECT_EQ(CachedMesh("test/held", make), held) << "a mesh in use is never dropped";
    CachedMesh("test/dropped " + std::to_string(dropped - 1), make);
    EXPECT_EQ(made, madeBefore) << "the mesh let go last is still kept";
    CachedMesh("test/dropped 0", make);
    EXPECT_EQ(made, madeBefore + 1) << "the mesh let go first was dropped and is made again";
    EXPECT_LE(MeshCacheNow().unusedBytes, kUnusedMeshBytes + MeshBytes(*held));
}

} // namespace
