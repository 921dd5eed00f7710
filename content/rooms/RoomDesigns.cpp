/*
 * Holds the layout of the three rooms as plain data and derives the resource paths from it. The
 * list is built once, on the first call to RoomDesigns, and then shared by reference. The path
 * functions are the one place where the names are put together, so registering and looking up a
 * resource agree as long as both go through them.
 */
#include "content/rooms/RoomDesigns.h"

namespace {

// Against the back wall a piece faces the front (yaw 180); against the right wall, the left (270).
constexpr float kBack = kRoomHalf;
// The room is centred on the origin, so its back wall lies at +kRoomHalf along z and its right
// wall at +kRoomHalf along x. Positions written as kBack or kRight minus a distance follow the
// walls if the room's size changes; the plain numbers don't.
constexpr float kRight = kRoomHalf;

std::vector<RoomDesign> MakeDesigns() {
    // The values are positional and must keep the order of the struct's fields. The rug and the
    // coffee table share one position, so their icon offsets differ to keep both reachable: (0.05,
    // 0.75, 0.7) for the table, (0.4, 0.3, -0.05) for the rug.
    RoomDesign living{"LivingRoom",
                      {{0.78f, 0.6f, 0.42f, 1}, {0.66f, 0.49f, 0.33f, 1}, {0.95f, 0.88f, 0.76f, 1},
                       {0.72f, 0.8f, 0.7f, 1}, {0.98f, 0.97f, 0.93f, 1}, 0, {1.0f, 0.95f, 0.85f, 1},
                       {1.0f, 0.75f, 0.45f, 1}, {1.6f, 1.6f, 1.6f}},
                      {
                          {"Sofa", {-0.3f, 0, kBack - 0.45f}, 180, {0, 1.2f, 0}},
                          {"Armchair", {-1.4f, 0, -0.85f}, 65, {-0.3f, 1.35f, -0.2f}},
                          {"CoffeeTable", {-0.35f, 0, 0.5f}, 0, {0.4f, 0.75f, 0.2f}},
                          {"Rug", {-0.35f, 0, 0.5f}, 0, {0.75f, 0.3f, -0.55f}},
                          {"FloorLamp", {kRight - 0.5f, 0, kBack - 0.45f}, 225, {0, 1.85f, 0}},
                          {"TvStand", {kRight - 0.32f, 0, 0.4f}, 270, {0, 1.5f, 0}},
                          {"Bookshelf", {kRight - 0.2f, 0, -1.3f}, 270, {-0.45f, 2.2f, 0.35f}},
                          {"Plant", {-1.48f, 0, kBack - 0.52f}, 180, {0, 1.35f, 0}},
                          {"WallPicture", {-0.3f, 1.3f, kBack}, 180, {0, 0.75f, -0.3f}, true},
                      }};
    // Nothing links the pieces to each other: the chairs and the fruit bowl, raised to 0.75, are
    // placed by hand around the table and have to be moved along with it. Hanging pieces sit right
    // on the wall plane, and their icons are drawn 0.3 into the room.
    RoomDesign kitchen{"Kitchen",
                       {{0.93f, 0.92f, 0.88f, 1}, {0.55f, 0.64f, 0.74f, 1}, {0.84f, 0.93f, 0.89f, 1},
                        {0.96f, 0.96f, 0.93f, 1}, {0.99f, 0.99f, 0.97f, 1}, 1, {1.0f, 0.97f, 0.9f, 1},
                        {1.0f, 0.85f, 0.6f, 1}, {0.0f, 2.3f, 0.6f}},
                       {
                           {"Table", {-0.4f, 0, -0.15f}, 0, {-0.35f, 0.95f, -0.4f}},
                           {"Chairs", {-0.4f, 0, -0.8f}, 0, {0.25f, 1.05f, -0.3f}},
                           {"Fridge", {-1.55f, 0, kBack - 0.36f}, 180, {0, 2.1f, 0}},
                           {"Stove", {-0.7f, 0, kBack - 0.32f}, 180, {0, 1.4f, 0}},
                           {"Sink", {kRight - 0.32f, 0, 0.75f}, 270, {0, 1.35f, 0}},
                           {"Shelf", {kRight, 1.6f, 0.75f}, 270, {-0.3f, 0.55f, 0}, true},
                           {"Clock", {kRight, 1.55f, -0.95f}, 270, {-0.3f, 0.8f, 0}, true},
                           {"Curtains", {0.85f, 1.15f, kBack}, 180, {0, 1.4f, -0.3f}, true},
                           {"FruitBowl", {-0.15f, 0.75f, 0.0f}, 0, {0.1f, 0.45f, 0}},
                       }};
    // The desk chair's yaw of 90 faces right, toward the desk at the same z, which itself faces
    // left at 270.
    RoomDesign bedroom{"Bedroom",
                       {{0.74f, 0.56f, 0.4f, 1}, {0.74f, 0.7f, 0.84f, 1}, {0.9f, 0.87f, 0.96f, 1},
                        {0.8f, 0.74f, 0.9f, 1}, {0.99f, 0.98f, 0.98f, 1}, 2, {1.0f, 0.93f, 0.88f, 1},
                        {1.0f, 0.72f, 0.5f, 1}, {-1.6f, 1.1f, 1.5f}},
                       {
                           {"Bed", {-0.6f, 0, kBack - 1.13f}, 180, {0, 1.0f, 0}},
                           {"Wardrobe", {kRight - 0.32f, 0, -1.3f}, 270, {0, 2.35f, 0}},
                           {"Nightstand", {-1.72f, 0, kBack - 0.26f}, 180, {0, 1.15f, 0}},
                           {"Desk", {kRight - 0.34f, 0, 0.8f}, 270, {0, 1.6f, 0}},
                           {"DeskChair", {1.15f, 0, 0.8f}, 90, {0, 1.0f, 0}},
                           {"Carpet", {-0.25f, 0, -0.55f}, 0, {0.65f, 0.3f, -0.5f}},
                           {"Mirror", {kRight, 0.9f, -0.2f}, 270, {-0.3f, 1.45f, 0}, true},
                           {"Poster", {-0.6f, 1.3f, kBack}, 180, {0, 0.5f, -0.3f}, true},
                           {"Aquarium", {0.95f, 0, kBack - 0.28f}, 180, {0, 1.65f, 0}},
                       }};
    return {living, kitchen, bedroom};
}

} // namespace

// The list is const and static, so references to its rooms and places stay valid, which the
// callbacks in RegisterRoomContent depend on.
const std::vector<RoomDesign>& RoomDesigns() {
    static const std::vector<RoomDesign> designs = MakeDesigns();
    return designs;
}

std::string RoomPrefabPath(const RoomDesign& room) { return "Rooms/" + room.name; }
// A prefix without the variant: callers append its number, giving "Rooms/Kitchen/Stove1" for
// variant 1.
std::string ThumbnailPrefix(const RoomDesign& room, const PlaceDesign& place) { return "Rooms/" + room.name + "/" + place.kind; }
std::string PlaceIconPath(const PlaceDesign& place) { return "Rooms/Icons/" + place.kind; }
// The room is left out because a palette depends on the kind and variant alone. A kind used in two
// rooms would therefore share its palette and, through PlaceIconPath, its icon.
std::string PalettePath(const PlaceDesign& place, int variant) { return "Rooms/Palettes/" + place.kind + std::to_string(variant); }
