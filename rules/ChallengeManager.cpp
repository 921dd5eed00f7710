/*
 * Merges saved challenge progress into the shipped level lists, records results and moves the
 * unlock frontier. The lists live in challengeData, but the frontier index of either list sits in
 * the user record, so a pass can change both. SetCurNormalData or SetCurHardData must choose an
 * entry first; SetCurDataPass and SetCurDataPlayed then write through curLevelData, and do nothing
 * while it is null. UpdateUnLock later opens the entry the frontier has moved to.
 */
#include "rules/ChallengeManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SaveBatch.h"
#include "engine/resources/TextAsset.h"
#include "foundation/framework/ResMgr.h"
#include "foundation/save/JsonMgr.h"
#include "foundation/save/UserDataManager.h"
#include "game/GameController.h"
#include "rules/GameManager.h"

namespace {

const char* const kFileName = "ChallengeData";

// The saved entries over the shipped ones, position by position: the progress (unlocked, played,
// passed, best score) is the player's, the rest (id, unlock level) the design's.
void TakeProgress(std::vector<LevelData>& shipped, const std::vector<LevelData>& saved) {
    // Stops at the shorter list: with 30 shipped and 20 saved entries, positions 20 to 29 stay as
    // shipped, and saved entries beyond the shipped length are dropped.
    for (size_t i = 0; i < std::min(shipped.size(), saved.size()); ++i) {
        shipped[i].isUnLock = saved[i].isUnLock;
        shipped[i].isPlay = saved[i].isPlay || saved[i].isPass;
        shipped[i].isPass = saved[i].isPass;
        // Keeps -1 meaning no pass yet: an unpassed entry loses any stored score, and a passed one
        // with a negative score gets 0.
        shipped[i].bestScores = saved[i].isPass ? std::max(saved[i].bestScores, 0) : -1;
    }
}

// Returns a reference so that SetCurDataPass can advance the index in place; the value is raw, and
// the unlock methods read it through FrontierIndex.
int& Frontier(E_LVType type) {
    UserData& user = UserDataManager::GetInstance()->userData;
    return type == E_LVType::Hard ? user.nowHardLevelIndex : user.nowNormalLevelIndex;
}

// A damaged record may point anywhere: only an entry of the list can be the frontier.
int FrontierIndex(E_LVType type) { return std::clamp(Frontier(type), 0, ChallengeManager::kLastFrontier); }

} // namespace

ChallengeManager::ChallengeManager() : challengeData(LoadData()) {}

ChallengeData ChallengeManager::Shipped() {
    return JsonMgr::LoadShipped<ChallengeData>(ResMgr::GetInstance()->Load<eng::TextAsset>(kShippedRecord),
                                               "challenge record");
}

ChallengeData ChallengeManager::LoadData() {
    ChallengeData data = Shipped();
    const std::filesystem::path file = JsonMgr::SavePath(kFileName);
    if (!eng::SaveFileExists(file)) return data;
    const ChallengeData saved = JsonMgr::Instance().LoadData<ChallengeData>(kFileName, JsonType::Mapper);
    if (saved.normalList.empty() && saved.hardList.empty()) {
        // Unreadable (set aside by JsonMgr) or holding no entries at all.
        if (eng::SaveFileExists(file)) {
            eng::Log::Warning("ChallengeData.json holds no challenge entries; it is kept aside and the first-start "
                              "record used");
            eng::MoveAsideAsBad(file);
        }
        return data;
    }
    if (saved.normalList.size() != data.normalList.size() || saved.hardList.size() != data.hardList.size())
        eng::Log::Warning("ChallengeData.json has " + std::to_string(saved.normalList.size()) + " normal and " +
                          std::to_string(saved.hardList.size()) + " hard entries, not " +
                          std::to_string(data.normalList.size()) + " and " + std::to_string(data.hardList.size()) +
                          "; the missing ones start locked");
    TakeProgress(data.normalList, saved.normalList);
    TakeProgress(data.hardList, saved.hardList);
    return data;
}

void ChallengeManager::SaveData() { JsonMgr::Instance().SaveData(challengeData, kFileName, JsonType::Mapper); }

void ChallengeManager::InitData() {
    challengeData = Shipped();
    // The old entries have just been replaced, so a pointer into them must not be used again; a
    // level has to be chosen anew first.
    curLevelData = nullptr;
    SaveData();
}

LevelData* ChallengeManager::GetNormalLevelData(int index) {
    auto& list = challengeData.normalList;
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

LevelData* ChallengeManager::GetHardLevelData(int index) {
    auto& list = challengeData.hardList;
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

void ChallengeManager::SetCurNormalData(int index) {
    // An index outside the list leaves this null, which turns later pass and played calls into
    // no-ops, though the index and list type are still stored.
    curLevelData = GetNormalLevelData(index);
    nowChallengeLevel = index;
    curLevelType = E_LVType::Normal;
}

void ChallengeManager::SetCurHardData(int index) {
    curLevelData = GetHardLevelData(index);
    nowChallengeLevel = index;
    curLevelType = E_LVType::Hard;
}

void ChallengeManager::SetCurDataPass() {
    if (!curLevelData) return;
    curLevelData->isPlay = true;
    curLevelData->isPass = true;
    const GameManager* rules = GameManager::GetInstance();
    const int left = rules ? rules->canMoveNum : 0;
    // The first pass stores its result even when it is 0; afterwards only a higher one counts: 4
    // left, then 2, keeps 4.
    curLevelData->bestScores = curLevelData->bestScores == -1 ? left : std::max(curLevelData->bestScores, left);
    // Only a pass of the frontier entry moves the frontier on, and never past the last entry.
    int& frontier = Frontier(curLevelType);
    // Replaying entry 5 with the frontier at 9 changes nothing; passing entry 28 at the frontier
    // moves it to 29, where it stays.
    if (frontier == nowChallengeLevel && nowChallengeLevel <= kLastFrontier - 1) ++frontier;
    // Lives to the end of the function, so that the frontier and the pass flag are saved together.
    eng::SaveBatch together;
    UserDataManager::GetInstance()->SaveData();
    SaveData();
}

void ChallengeManager::SetCurDataPlayed() {
    if (!curLevelData) return;
    curLevelData->isPlay = true;
    SaveData();
}

void ChallengeManager::UpdateUnLock() {
    const int reached = GameController::CurrentLevelId();
    for (E_LVType type : {E_LVType::Normal, E_LVType::Hard}) {
        const int frontier = FrontierIndex(type);
        // At most one entry per list opens in a call: the next waits until this one is passed and
        // the frontier moves.
        LevelData* entry = type == E_LVType::Hard ? GetHardLevelData(frontier) : GetNormalLevelData(frontier);
        if (entry && reached >= entry->unLockLevel) entry->isUnLock = true;
    }
    SaveData();
}

bool ChallengeManager::CanUnLock() const {
    const int reached = GameController::CurrentLevelId();
    for (E_LVType type : {E_LVType::Normal, E_LVType::Hard}) {
        const auto& list = type == E_LVType::Hard ? challengeData.hardList : challengeData.normalList;
        const size_t frontier = static_cast<size_t>(FrontierIndex(type));
        // The test of UpdateUnLock without its write, plus the entry still being locked, so an
        // entry already opened no longer counts.
        if (frontier < list.size() && !list[frontier].isUnLock && reached >= list[frontier].unLockLevel) return true;
    }
    return false;
}

bool ChallengeManager::CheckPlay() const {
    // Locked entries are skipped, so with nothing unlocked the answer is true.
    for (const auto* list : {&challengeData.normalList, &challengeData.hardList})
        for (const LevelData& entry : *list)
            if (entry.isUnLock && !entry.isPass) return false;
    return true;
}
