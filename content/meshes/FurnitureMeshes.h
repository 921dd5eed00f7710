#pragma once
// The room furniture, built in code like the cars: every kind of piece in three variants, each
// a model of its own. Space: the floor at y = 0, the piece's front toward +z, its footprint
// centred on the origin; a piece that hangs on a wall has its back on the plane z = 0 and its
// bottom at y = 0 (the room lifts it; curtains hang from y = 0 at the window sill). Vertex-coloured;
// cached by kind and variant.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

inline constexpr int kFurnitureVariants = 3;

// Null for a kind that is not made here (the content test names every kind of the rooms).
std::shared_ptr<eng::Mesh> MakeFurnitureMesh(const std::string& kind, int variant);

// Per room, the kinds made in its file.
std::shared_ptr<eng::Mesh> MakeLivingRoomPiece(const std::string& kind, int variant);
std::shared_ptr<eng::Mesh> MakeKitchenPiece(const std::string& kind, int variant);
std::shared_ptr<eng::Mesh> MakeBedroomPiece(const std::string& kind, int variant);
