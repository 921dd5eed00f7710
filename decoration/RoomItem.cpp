/*
 * Sets up a room's furniture places from the current room of the record, then passes later calls
 * on to one place by id or to all of them.
 */
#include "decoration/RoomItem.h"

#include "decoration/FurnitureItem.h"
#include "decoration/RoomManager.h"

void RoomItem::Start() {
    // A pointer into RoomManager's record, not a copy; it stays good because InitData resets the
    // record without moving rooms.
    room = &RoomManager::GetInstance()->GetNowRoom();
    InitRoom();
}

void RoomItem::InitRoom() {
    if (!room) return;
    for (size_t i = 0; i < furnitureItems.size(); ++i) {
        // The record and the template are checked against each other when the content is
        // tested; a place the record lacks stays hidden.
        if (i >= room->furnitures.size() || !furnitureItems[i]) continue;
        furnitureItems[i]->InitItem(room->furnitures[i]);
        // The position in the list becomes the place's id, which GetFurnitureData turns back into
        // the same record entry.
        furnitureItems[i]->CreateIconItem(static_cast<int>(i));
    }
}

// Null for an id outside the list, which is how UpdateFurniture and ReturnFurniture come to ignore
// it.
FurnitureItem* RoomItem::Item(int id) const {
    return id >= 0 && id < static_cast<int>(furnitureItems.size()) ? furnitureItems[static_cast<size_t>(id)] : nullptr;
}

void RoomItem::UpdateFurniture(int id) {
    if (FurnitureItem* item = Item(id)) item->UpdateItem();
}

void RoomItem::ReturnFurniture(int id) {
    if (FurnitureItem* item = Item(id)) item->ReturnItem();
}

void RoomItem::UpdateDisPlay() {
    for (FurnitureItem* item : furnitureItems)
        if (item) item->UpdateButtonDisPlay();
}

void RoomItem::UpdateDisPlay(bool isDisPlay) {
    for (FurnitureItem* item : furnitureItems)
        if (item) item->UpdateButtonDisPlay(isDisPlay);
}
