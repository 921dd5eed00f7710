#pragma once
// The decoration record, saved as "RoomData.json": the rooms, and in each its furniture places,
// bought or not, with the variant chosen for each.
#include <string>
#include <vector>

#include "engine/io/JsonMapper.h"

struct FurnitureData {
    int furnitureID = 0;
    int unLockCost = 0;    // coins to buy the place
    bool isUnLock = false; // bought; never taken back
    int nowIndex = 0;      // the chosen variant
    std::string spritePath; // thumbnails: spritePath + variant index
    std::string iconPath;   // the place's floating icon in the room
};

struct Room {
    int roomID = 0;
    std::string roomName;
    bool isUnLock = false;
    int nowRoomProcess = 0; // places bought
    std::string prefabPath; // the 3D room
    std::vector<FurnitureData> furnitures; // a place's position here is its id everywhere
};

struct RoomData {
    int maxRoomNum = 0;
    int nowRoomIndex = 0; // the room being decorated
    std::vector<Room> roomList;
};

CURBSIDE_JSON_MAPPER(FurnitureData, furnitureID, unLockCost, isUnLock, nowIndex, spritePath, iconPath)
CURBSIDE_JSON_MAPPER(Room, roomID, roomName, isUnLock, nowRoomProcess, prefabPath, furnitures)
CURBSIDE_JSON_MAPPER(RoomData, maxRoomNum, nowRoomIndex, roomList)
