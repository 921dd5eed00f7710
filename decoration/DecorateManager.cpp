/*
 * Holds the selection and the room instance that the decoration screens share, and passes their
 * requests on to RoomItem, RoomManager and the decoration camera. A selection starts in
 * UpdateFurnitureData, and the later calls act on the id it stored. Switching rooms changes the
 * saved index first and then rebuilds, because CreateRoom makes the instance through RoomManager.
 */
#include "decoration/DecorateManager.h"

#include "decoration/FurnitureItem.h"
#include "decoration/RoomItem.h"
#include "decoration/RoomManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "rules/CameraManager.h"

void DecorateManager::CreateRoom() {
    if (currentRoom) return;
    eng::GameObject* room = RoomManager::GetInstance()->CreateRoom();
    if (!room) return; // the store has reported the missing template
    if (roomParent) room->GetTransform().SetParent(roomParent, false);
    currentRoom = room;
    roomItem = room->GetComponent<RoomItem>();
}

void DecorateManager::UpdateFurnitureData(int id) {
    FurnitureData* data = RoomManager::GetInstance()->GetFurnitureData(id);
    if (!data) return;
    currentFurniture = data;
    nowChoosefurnitrueID = id;
    lastChooseIndex = nowChooseIndex = data->nowIndex;
}

void DecorateManager::Updatefurniture() {
    if (RoomItem* room = roomItem.Get()) room->UpdateFurniture(nowChoosefurnitrueID);
}

void DecorateManager::ReturnChoose() {
    if (RoomItem* room = roomItem.Get()) room->ReturnFurniture(nowChoosefurnitrueID);
}

void DecorateManager::UpdateDisPlayType() {
    // Steps 0, 1, 2 and back to 0, matching the values of E_DisplayType, so the cast always lands
    // on a named mode.
    nowDisPlayNum = (nowDisPlayNum + 1) % 3;
    displayType = static_cast<E_DisplayType>(nowDisPlayNum);
    if (RoomItem* room = roomItem.Get()) room->UpdateDisPlay();
}

void DecorateManager::Zoom(bool windowOpen) {
    CameraManager* cameras = CameraManager::GetInstance();
    eng::Camera* camera = cameras ? cameras->DecorateMainCamera : nullptr;
    if (!camera) return;
    // The tween dies with the camera; a zoom under way gives way to the new one.
    eng::Tweens::Kill(camera);
    eng::Tweens::To([camera] { return camera->orthographicSize; }, [camera](float size) { camera->orthographicSize = size; },
                    windowOpen ? kOpenZoom : kClosedZoom, kZoomSeconds, camera)
        .SetEase(eng::Ease::Linear);
}

bool DecorateManager::CanSwitchRoom(int step) const {
    const RoomData& data = RoomManager::GetInstance()->roomData;
    const int target = data.nowRoomIndex + step;
    if (step == 0 || target < 0 || target >= static_cast<int>(data.roomList.size())) return false;
    if (data.roomList[static_cast<size_t>(target)].isUnLock) return true;
    // Every room before the target is furnished: walking forward through them opens it.
    for (int r = data.nowRoomIndex; r < target; ++r) {
        const Room& room = data.roomList[static_cast<size_t>(r)];
        if (room.nowRoomProcess < static_cast<int>(room.furnitures.size())) return false;
    }
    return step > 0;
}

bool DecorateManager::SwitchRoom(int step) {
    if (!CanSwitchRoom(step)) return false;
    RoomManager* rooms = RoomManager::GetInstance();
    rooms->roomData.nowRoomIndex += step;
    // Marked open for good, so coming back to this room later no longer depends on how far its
    // neighbours are furnished.
    rooms->GetNowRoom().isUnLock = true;
    rooms->SaveData();
    RebuildRoom();
    return true;
}

void DecorateManager::RebuildRoom() {
    // The selection points into the record of the room being left, so it goes before the new room
    // is made.
    currentFurniture = nullptr;
    lastChooseIndex = nowChooseIndex = nowChoosefurnitrueID = 0;
    if (eng::GameObject* old = currentRoom.Get()) eng::GameObject::Destroy(old);
    // CreateRoom returns at once while currentRoom is set, so both handles are emptied before it
    // is called.
    currentRoom = {};
    roomItem = {};
    CreateRoom();
}

eng::Transform* DecorateManager::GetButtonPos(int id) const {
    const RoomItem* room = roomItem.Get();
    const FurnitureItem* item = room ? room->Item(id) : nullptr;
    return item ? item->buttonPos : nullptr;
}
