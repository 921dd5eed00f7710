/*
 * Adds the `room` and `coinBox` sections. The room combines two sources: RoomManager's data, which
 * gives what is bought and chosen, and the built scene from DecorateManager, which gives what is
 * shown. RoomManager must exist when the dump runs, while the decorate manager, the scene and the
 * coin box may be absent.
 */
#include "app/driver/RoomDump.h"

#include <string>

#include "decoration/CollectRefresh.h"
#include "decoration/DecorateManager.h"
#include "decoration/FurnitureItem.h"
#include "decoration/RoomItem.h"
#include "decoration/RoomManager.h"

namespace {

const char* ModeName(E_DisplayType mode) {
    switch (mode) {
    case E_DisplayType::Lock: return "Lock";
    case E_DisplayType::All: return "All";
    case E_DisplayType::None: return "None";
    }
    // Reached only by a value outside the three enumerators.
    return "Lock";
}

} // namespace

void AddRoomSections(StateDump& dump) {
    dump.Add("room", [] {
        RoomManager* rooms = RoomManager::GetInstance();
        const DecorateManager* manager = DecorateManager::GetInstance();
        const RoomItem* scene = manager ? manager->GetRoomItem() : nullptr;
        // A room that is still being built is treated as none: `built` is false and the places
        // lack `shown`, `grey` and `icon`.
        if (scene && !scene->IsReady()) scene = nullptr;
        DumpJson places = DumpJson::array();
        // The id is the place's position in the furniture list and also its key in the scene, so
        // it must advance once per place.
        int id = 0;
        for (const FurnitureData& place : rooms->GetNowRoom().furnitures) {
            DumpJson entry{{"bought", place.isUnLock}, {"chosen", place.nowIndex}, {"price", place.unLockCost}};
            // What the room shows of the place, once the room is built.
            if (const FurnitureItem* item = scene ? scene->Item(id) : nullptr) {
                entry["shown"] = item->ShownVariant();
                entry["grey"] = item->IsGrey();
                entry["icon"] = item->IconShown();
            }
            places.push_back(entry);
            ++id;
        }
        // Progress is text, done and total joined by a slash, such as "3/8".
        DumpJson room{{"index", rooms->roomData.nowRoomIndex},
                      {"name", rooms->GetNowRoomName()},
                      {"progress", std::to_string(rooms->GetNowRoomProcess()) + "/" +
                                       std::to_string(rooms->GetNowRoomAllProcessNum())},
                      {"places", places},
                      {"built", scene != nullptr}};
        // Without a manager these keys are left out altogether, not set to null.
        if (manager) {
            room["iconMode"] = ModeName(manager->displayType);
            // The stored id counts only while a piece of furniture is current; otherwise the dump
            // gives null.
            room["selected"] = manager->currentFurniture ? DumpJson(manager->nowChoosefurnitrueID) : DumpJson(nullptr);
            room["tried"] = manager->nowChooseIndex;
            // The argument is the step to take: 1 asks about the next room, -1 about the previous
            // one.
            room["forward"] = manager->CanSwitchRoom(1);
            room["behind"] = manager->CanSwitchRoom(-1);
        }
        return room;
    });
    dump.Add("coinBox", [] {
        const CollectRefresh* box = CollectRefresh::instance;
        // With no coin box the whole section is null, so a reader must check for that before its
        // fields.
        if (!box) return DumpJson(nullptr);
        return DumpJson{{"amount", box->nowCanCollectCoin},
                        {"countdown", box->UpdateText()},
                        {"firstCollect", box->isFirstCollect}};
    });
}
