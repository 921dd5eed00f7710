#pragma once
// A room's floor slab and its two walls (right and back, the sides away from the camera), with
// the floor's pattern, a skirting, a lower wall band and a window in the back wall.
#include <memory>

#include "content/rooms/RoomDesigns.h"
#include "engine/render/Mesh.h"

std::shared_ptr<eng::Mesh> MakeRoomShellMesh(const RoomDesign& room);
