#include "app/driver/RoomDump.h"

#include <string>

#include "decoration/CollectRefresh.h"
#include "decoration/RoomManager.h"

void AddRoomSections(StateDump& dump) {
    dump.Add("room", [] {
        RoomManager* rooms = RoomManager::GetInstance();
        DumpJson places = DumpJson::array();
        for (const FurnitureData& place : rooms->GetNowRoom().furnitures)
            places.push_back(DumpJson{{"bought", place.isUnLock}, {"chosen", place.nowIndex}, {"price", place.unLockCost}});
        return DumpJson{{"index", rooms->roomData.nowRoomIndex},
                        {"name", rooms->GetNowRoomName()},
                        {"progress", std::to_string(rooms->GetNowRoomProcess()) + "/" +
                                         std::to_string(rooms->GetNowRoomAllProcessNum())},
                        {"places", places}};
    });
    dump.Add("coinBox", [] {
        const CollectRefresh* box = CollectRefresh::instance;
        if (!box) return DumpJson(nullptr);
        return DumpJson{{"amount", box->nowCanCollectCoin},
                        {"countdown", box->UpdateText()},
                        {"firstCollect", box->isFirstCollect}};
    });
}
