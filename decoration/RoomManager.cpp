/*
 * Loads, resets and saves the decoration record and answers queries on its current room. The
 * rooms, places and prices come from the shipped record; TakeProgress lays the saved purchases,
 * variants and current room over them by position. The reset uses the same step with the shipped
 * record as the source, then saves and has the panel rebuild the room. The queries go through
 * GetNowRoom, which keeps the room index inside the list.
 */
#include "decoration/RoomManager.h"

#include <algorithm>

#include "decoration/DecoratePanel.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SaveBatch.h"
#include "engine/resources/TextAsset.h"
#include "foundation/framework/ResMgr.h"
#include "foundation/save/JsonMgr.h"

namespace {

const char* const kFileName = "RoomData";

// The saved progress over the shipped design, room by room and place by place.
bool TakeProgress(RoomData& shipped, const RoomData& saved) {
    bool adjusted = false;
    // Only rooms present in both lists are taken over. With three shipped and two saved, the third
    // keeps its shipped state; a saved room past the shipped list is dropped. Places follow the
    // same rule.
    for (size_t r = 0; r < std::min(shipped.roomList.size(), saved.roomList.size()); ++r) {
        Room& room = shipped.roomList[r];
        const Room& kept = saved.roomList[r];
        room.isUnLock = kept.isUnLock;
        int bought = 0;
        for (size_t f = 0; f < std::min(room.furnitures.size(), kept.furnitures.size()); ++f) {
            FurnitureData& place = room.furnitures[f];
            place.isUnLock = kept.furnitures[f].isUnLock;
            // With three variants the range is 0 to 2: a saved 5 becomes 2 and a saved -1 becomes
            // 0, and the next line notes the change for the log.
            place.nowIndex = std::clamp(kept.furnitures[f].nowIndex, 0, RoomManager::kVariants - 1);
            adjusted |= place.nowIndex != kept.furnitures[f].nowIndex;
            bought += place.isUnLock;
        }
        // The progress counts the places bought, whatever the file says.
        adjusted |= bought != kept.nowRoomProcess;
        room.nowRoomProcess = bought;
        adjusted |= room.furnitures.size() != kept.furnitures.size();
    }
    adjusted |= shipped.roomList.size() != saved.roomList.size();
    const int rooms = static_cast<int>(shipped.roomList.size());
    // With no rooms the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    shipped.nowRoomIndex = rooms ? std::clamp(saved.nowRoomIndex, 0, rooms - 1) : 0;
    adjusted |= shipped.nowRoomIndex != saved.nowRoomIndex;
    return adjusted;
}

} // namespace

// LoadData builds a separate record and reads no member, so it can run while roomData is still
// being made.
RoomManager::RoomManager() : roomData(LoadData()) {}

RoomData RoomManager::Shipped() {
    return JsonMgr::LoadShipped<RoomData>(ResMgr::GetInstance()->Load<eng::TextAsset>(kShippedRecord), "room record");
}

RoomData RoomManager::LoadData() {
    RoomData data = Shipped();
    const std::filesystem::path file = JsonMgr::SavePath(kFileName);
    if (!eng::SaveFileExists(file)) return data;
    const RoomData saved = JsonMgr::Instance().LoadData<RoomData>(kFileName, JsonType::Mapper);
    if (saved.roomList.empty()) {
        // Unreadable (set aside by JsonMgr) or holding no rooms at all.
        if (eng::SaveFileExists(file)) {
            // A file still here was read but has no rooms. Moving it aside keeps the next save
            // from overwriting it.
            eng::Log::Warning("RoomData.json holds no rooms; it is kept aside and the first-start record used");
            eng::MoveAsideAsBad(file);
        }
        return data;
    }
    if (TakeProgress(data, saved))
        eng::Log::Warning("RoomData.json does not match the rooms of the game; its purchases and choices are kept "
                          "where the rooms and places still are");
    return data;
}

void RoomManager::SaveData() { JsonMgr::Instance().SaveData(roomData, kFileName, JsonType::Mapper); }

void RoomManager::InitData() {
    // The live record has the shipped rooms and places (LoadData), so taking over the shipped
    // progress makes it the shipped record without moving any room or place.
    TakeProgress(roomData, Shipped());
    SaveData();
    // Comes last, so that the room is built again from the reset record.
    if (DecoratePanel* panel = DecoratePanel::GetInstance()) panel->ReloadRoom();
}

Room& RoomManager::GetNowRoom() {
    // With no rooms, callers still get a valid reference: an empty room with no places and no
    // prefab path, for which CreateRoom returns null.
    static Room none;
    if (roomData.roomList.empty()) return none;
    const int index = std::clamp(roomData.nowRoomIndex, 0, static_cast<int>(roomData.roomList.size()) - 1);
    return roomData.roomList[static_cast<size_t>(index)];
}

const std::string& RoomManager::GetNowRoomName() { return GetNowRoom().roomName; }
int RoomManager::GetNowRoomProcess() { return GetNowRoom().nowRoomProcess; }
int RoomManager::GetNowRoomAllProcessNum() { return static_cast<int>(GetNowRoom().furnitures.size()); }

// Points into the live record, so changes made through it are what SaveData writes.
FurnitureData* RoomManager::GetFurnitureData(int id) {
    auto& places = GetNowRoom().furnitures;
    return id >= 0 && id < static_cast<int>(places.size()) ? &places[static_cast<size_t>(id)] : nullptr;
}

eng::GameObject* RoomManager::CreateRoom() {
    const std::string& path = GetNowRoom().prefabPath;
    return path.empty() ? nullptr : ResMgr::GetInstance()->Load<eng::GameObject>(path);
}
