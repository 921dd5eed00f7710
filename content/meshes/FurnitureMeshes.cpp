/*
 * Fetches a piece of furniture from the mesh cache by kind and variant, asking the three room
 * makers in turn when it has to be built.
 */
#include "content/meshes/FurnitureMeshes.h"

#include "content/meshes/MeshCache.h"

std::shared_ptr<eng::Mesh> MakeFurnitureMesh(const std::string& kind, int variant) {
    if (variant < 0 || variant >= kFurnitureVariants) return nullptr;
    return CachedMesh("furniture/" + kind + "/" + std::to_string(variant), [&]() -> std::shared_ptr<eng::Mesh> {
        // The first non-null answer wins, so the order matters if two rooms share a kind.
        if (auto mesh = MakeLivingRoomPiece(kind, variant)) return mesh;
        if (auto mesh = MakeKitchenPiece(kind, variant)) return mesh;
        return MakeBedroomPiece(kind, variant);
    });
}
