#include "content/rooms/RoomDesigns.h"

namespace {

// Against the back wall a piece faces the front (yaw 180); against the right wall, the left (270).
constexpr float kBack = kRoomHalf;
constexpr float kRight = kRoomHalf;

std::vector<RoomDesign> MakeDesigns() {
    RoomDesign living{"LivingRoom",
                      {{0.78f, 0.6f, 0.42f, 1}, {0.66f, 0.49f, 0.33f, 1}, {0.95f, 0.88f, 0.76f, 1},
                       {0.72f, 0.8f, 0.7f, 1}, {0.98f, 0.97f, 0.93f, 1}, 0, {1.0f, 0.95f, 0.85f, 1},
                       {1.0f, 0.75f, 0.45f, 1}, {1.6f, 1.6f, 1.6f}},
                      {
                          {"Sofa", {-0.5f, 0, kBack - 0.45f}, 180, 1.25f},
                          {"Armchair", {-1.65f, 0, 0.1f}, 90, 1.35f},
                          {"CoffeeTable", {-0.45f, 0, 0.55f}, 0, 0.9f},
                          {"Rug", {-0.45f, 0, 0.55f}, 0, 0.35f},
                          {"FloorLamp", {1.7f, 0, kBack - 0.45f}, 225, 1.8f},
                          {"TvStand", {kRight - 0.25f, 0, 0.35f}, 270, 1.55f},
                          {"Bookshelf", {kRight - 0.2f, 0, -1.35f}, 270, 2.25f},
                          {"Plant", {-1.8f, 0, kBack - 0.35f}, 180, 1.4f},
                          {"WallPicture", {-0.5f, 1.3f, kBack}, 180, 1.0f, true},
                      }};
    return {living};
}

} // namespace

const std::vector<RoomDesign>& RoomDesigns() {
    static const std::vector<RoomDesign> designs = MakeDesigns();
    return designs;
}

std::string RoomPrefabPath(const RoomDesign& room) { return "Rooms/" + room.name; }
std::string ThumbnailPrefix(const RoomDesign& room, const PlaceDesign& place) { return "Rooms/" + room.name + "/" + place.kind; }
std::string PlaceIconPath(const PlaceDesign& place) { return "Rooms/Icons/" + place.kind; }
std::string PalettePath(const PlaceDesign& place, int variant) { return "Rooms/Palettes/" + place.kind + std::to_string(variant); }
