/*
 * Builds the two starting challenge lists from their counts alone and joins them into JSON text by
 * hand, so equal counts give equal text.
 */
#include "tools/levelgen/ChallengeRecords.h"

namespace {

// count entries whose unlock levels run evenly from first to last (first alone for one entry).
std::vector<ChallengeLevelRecord> List(int count, int first, int last) {
    std::vector<ChallengeLevelRecord> list;
    for (int i = 0; i < count; ++i) {
        ChallengeLevelRecord entry;
        entry.id = i;
        // Multiplying before dividing keeps the last entry exactly on last, and a lone entry skips
        // the division by zero. The quotient is cut down: from 20 to 99 over 30 entries, the
        // levels begin 20, 22, 25.
        entry.unLockLevel = count > 1 ? first + (last - first) * i / (count - 1) : first;
        list.push_back(entry);
    }
    return list;
}

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string ListJson(const std::vector<ChallengeLevelRecord>& list) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        const ChallengeLevelRecord& e = list[i];
        // The comma goes before each entry but the first, so an empty list gives []. Numbers and
        // booleans need no escaping.
        text += std::string(i ? "," : "") + "{\"id\":" + std::to_string(e.id) + ",\"isUnLock\":" + Bool(e.isUnLock) +
                ",\"isPlay\":" + Bool(e.isPlay) + ",\"isPass\":" + Bool(e.isPass) +
                ",\"unLockLevel\":" + std::to_string(e.unLockLevel) + ",\"bestScores\":" + std::to_string(e.bestScores) +
                "}";
    }
    return text + "]";
}

} // namespace

ChallengeRecords InitialChallengeRecords(int normalCount, int hardCount) {
    return {List(normalCount, 10, 97), List(hardCount, 20, 99)};
}

std::string ChallengeDataJson(const ChallengeRecords& records) {
    return "{\"normalList\":" + ListJson(records.normalList) + ",\"hardList\":" + ListJson(records.hardList) + "}";
}
