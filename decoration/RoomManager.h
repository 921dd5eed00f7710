#pragma once
// The one decoration record of the run, and the queries on its current room. Users change the
// record in place and call SaveData at once.
//
// Load order: the saved "RoomData.json", else the shipped "RoomData/RoomData" (nothing is written
// until the first save). A saved file that cannot be read is kept aside as .bad (logged) and the
// shipped record used. A readable one keeps every purchase and choice it records, over the
// shipped rooms and places by position; values outside the shipped design (a variant that does
// not exist, a room index past the list) are brought back inside and logged.
#include <string>

#include "decoration/RoomData.h"
#include "foundation/framework/BaseManager.h"

namespace eng {
class GameObject;
}

class RoomManager : public BaseManager<RoomManager> {
public:
    // Variants every furniture place offers (the choice window's tiles).
    static constexpr int kVariants = 3;
    // The first-start record, a text asset.
    static constexpr const char* kShippedRecord = "RoomData/RoomData";

    RoomManager();

    RoomData roomData;

    RoomData LoadData();
    void SaveData();
    // Back to the first-start record, saved. In place: the decoration scene holds references into
    // the record (the room's places, the selected place), and they stay valid; the room on screen,
    // once built, is built again from the reset record.
    void InitData();

    Room& GetNowRoom();
    const std::string& GetNowRoomName();
    int GetNowRoomProcess();
    int GetNowRoomAllProcessNum();
    // Null for an id outside the current room.
    FurnitureData* GetFurnitureData(int id);
    // A new instance of the current room's 3D template; null when there is none.
    eng::GameObject* CreateRoom();

    static RoomData Shipped();
};
