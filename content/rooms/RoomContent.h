#pragma once
// The decoration rooms as resources: each room's template ("Rooms/<name>", carrying a RoomItem
// with one FurnitureItem per place and the variants under it, its shell and its own lights), the
// variants' palettes, the choice window's thumbnails and the places' icons (pictures of the
// models), the floating icon "IconItem" and the star burst "StarFX".
inline constexpr int kRoomThumbnailSize = 192;
inline constexpr int kRoomIconSize = 128;

void RegisterRoomContent();
