#pragma once
// The rooms as they are built: each room's look and its furniture places, in the order of the
// room record's places (a place's position here is its id). The resource paths of a room's
// template, thumbnails and icons follow from the names; the shipped record names the same paths.
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct PlaceDesign {
    std::string kind;    // the furniture kind (FurnitureMeshes.h)
    eng::Vec3 position;  // on the room's floor, or on a wall for a piece that hangs
    float yaw = 0;       // degrees clockwise from above; 0 faces the room's front
    eng::Vec3 icon;      // where the floating icon hangs, from the place's origin, in the room's axes
    bool hangs = false;  // on a wall: its thumbnail looks it in the face
};

struct RoomLook {
    eng::Color floor, floorLine, wall, wallLower, trim;
    int floorPattern = 0; // 0 planks, 1 tiles, 2 carpet
    eng::Color sunColor;
    eng::Color lampColor; // the room's own warm light
    eng::Vec3 lampPosition;
};

struct RoomDesign {
    std::string name; // "LivingRoom": the template is "Rooms/LivingRoom"
    RoomLook look;
    std::vector<PlaceDesign> places;
};

// The inside of every room: the floor spans -kRoomHalf..kRoomHalf in x and z, the walls stand
// on its far sides (x = kRoomHalf on the right, z = kRoomHalf at the back), kWallHeight high.
inline constexpr float kRoomHalf = 2.0f;
inline constexpr float kWallHeight = 2.6f;

const std::vector<RoomDesign>& RoomDesigns();

std::string RoomPrefabPath(const RoomDesign& room);
// The record's spritePath of a place: the thumbnail of variant i is this followed by i.
std::string ThumbnailPrefix(const RoomDesign& room, const PlaceDesign& place);
std::string PlaceIconPath(const PlaceDesign& place);
std::string PalettePath(const PlaceDesign& place, int variant);
