/*
 * Reads the shipped room and challenge records as JSON assets and gives back one line of text,
 * starting with the file's path, for each that cannot be read or is empty. One template serves
 * both, taking the record type and an emptiness test from its caller.
 */
#include "content/ShippedRecords.h"

#include <optional>

#include "decoration/RoomManager.h"
#include "engine/io/DataPaths.h"
#include "engine/resources/TextAsset.h"
#include "foundation/framework/ResMgr.h"
#include "foundation/save/JsonMgr.h"
#include "rules/ChallengeManager.h"

namespace {

template <class Record>
void Check(const char* asset, bool (*holdsNothing)(const Record&), const char* nothing, std::vector<std::string>& problems) {
    std::string error;
    // The reader's error text is used only when no record comes back.
    const std::optional<Record> record = JsonMgr::ReadShipped<Record>(ResMgr::GetInstance()->Load<eng::TextAsset>(asset), error);
    if (record && !holdsNothing(*record)) return;
    const std::string file = (eng::DataPaths::AssetsDir() / (std::string(asset) + ".json")).string();
    problems.push_back(file + ": " + (record ? std::string(nothing) : "cannot be read: " + error));
}

} // namespace

std::vector<std::string> ShippedRecordProblems() {
    std::vector<std::string> problems;
    Check<RoomData>(
        RoomManager::kShippedRecord, [](const RoomData& rooms) { return rooms.roomList.empty(); }, "holds no rooms",
        problems);
    // One filled list is enough: normal entries with an empty hard list pass.
    Check<ChallengeData>(
        ChallengeManager::kShippedRecord,
        [](const ChallengeData& challenges) { return challenges.normalList.empty() && challenges.hardList.empty(); },
        "holds no challenge entries", problems);
    return problems;
}
