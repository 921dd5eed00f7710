#pragma once
// Pieces the furniture models share: legs, rows of books, picture frames, leaves.
#include <memory>
#include <span>
#include <string>

#include "content/meshes/MeshBuilder.h"

// One piece of a room: its kind as the room record names it and the function that models a variant.
struct FurniturePiece {
    const char* kind;
    void (*make)(MeshBuilder&, int variant);
};
// The mesh of `variant` of the piece named `kind` among `pieces` (named kind + variant), or null
// when no piece has that name.
std::shared_ptr<eng::Mesh> BuildFurniturePiece(std::span<const FurniturePiece> pieces, const std::string& kind,
                                               int variant);

// Four square legs of side `side` under the corners of the rectangle x0..x1, z0..z1, from the
// floor up to `height`.
void SquareLegs(MeshBuilder& mesh, float x0, float x1, float z0, float z1, float height, float side,
                const eng::Color& color);
// Four round legs, tapering from `top` radius to `bottom` radius.
void RoundLegs(MeshBuilder& mesh, float x0, float x1, float z0, float z1, float height, float top, float bottom,
               const eng::Color& color);
// Books standing on a shelf at height y between x0 and x1, spines toward +z at z.
void BookRow(MeshBuilder& mesh, float x0, float x1, float y, float z, float depth, float maxHeight, int seed);
// A flat frame on a wall (back at z = 0): outer w x h from (0, 0) up, its inside filled with `inside`.
void WallFrame(MeshBuilder& mesh, float w, float h, float border, const eng::Color& frame, const eng::Color& inside);
// A leaf: a flattened ball from `base` along `direction`. Leaves the builder's frame at identity.
void Leaf(MeshBuilder& mesh, const eng::Vec3& base, const eng::Vec3& direction, float length, float width,
          const eng::Color& color);
