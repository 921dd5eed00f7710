#include "app/driver/ChallengeDump.h"

#include "foundation/save/UserDataManager.h"
#include "rules/ChallengeManager.h"
#include "rules/LiveRefresh.h"

namespace {

// The entry's face on the challenge screen.
const char* State(const LevelData& entry) {
    if (!entry.isUnLock) return "Lock";
    if (!entry.isPlay) return "UnLockNotPlay";
    return entry.isPass ? "UnLockPass" : "UnLockFail";
}

DumpJson List(const std::vector<LevelData>& list) {
    DumpJson entries = DumpJson::array();
    for (const LevelData& entry : list)
        entries.push_back(
            DumpJson{{"state", State(entry)}, {"unLockLevel", entry.unLockLevel}, {"bestScores", entry.bestScores}});
    return entries;
}

} // namespace

void AddChallengeSections(StateDump& dump) {
    dump.Add("challenge", [] {
        ChallengeManager* challenges = ChallengeManager::GetInstance();
        const UserData& user = UserDataManager::GetInstance()->userData;
        DumpJson current = nullptr;
        if (challenges->curLevelData)
            current = DumpJson{{"list", challenges->curLevelType == E_LVType::Hard ? "Hard" : "Normal"},
                               {"index", challenges->nowChallengeLevel}};
        return DumpJson{{"frontiers", DumpJson{{"normal", user.nowNormalLevelIndex}, {"hard", user.nowHardLevelIndex}}},
                        {"current", current},
                        {"checkPlay", challenges->CheckPlay()},
                        {"normal", List(challenges->challengeData.normalList)},
                        {"hard", List(challenges->challengeData.hardList)}};
    });
    dump.Add("lives", [] {
        const UserData& user = UserDataManager::GetInstance()->userData;
        const LiveRefresh* refresh = LiveRefresh::instance;
        return DumpJson{{"count", user.liveNum},
                        {"cap", user.maxliveNum},
                        {"countdown", refresh ? refresh->CountdownText() : ""}};
    });
}
