#pragma once
// The challenge progress: which entries of the two lists are unlocked, played and passed, with
// their best results, unlocked one at a time as the main progression advances. The one live
// record is changed in place and saved whole at once.
//
// Load order: the saved "ChallengeData.json", else the shipped "Challenge/ChallengeData". A saved
// file that cannot be read is kept aside as .bad (and logged) and the shipped record used; a
// readable one whose lists are not as long as the shipped ones keeps every entry it has, the
// rest coming from the shipped record.
#include "foundation/framework/BaseManager.h"
#include "rules/ChallengeData.h"

class ChallengeManager : public BaseManager<ChallengeManager> {
public:
    // The frontier of a list never passes this entry (the last of the shown 30).
    static constexpr int kLastFrontier = 29;
    // The first-start record, a text asset.
    static constexpr const char* kShippedRecord = "Challenge/ChallengeData";

    ChallengeManager();

    ChallengeData challengeData;
    LevelData* curLevelData = nullptr; // the entry being played, in challengeData
    int nowChallengeLevel = 0;         // its index
    E_LVType curLevelType = E_LVType::Normal; // the list it belongs to

    ChallengeData LoadData();
    void SaveData();
    // Back to the shipped record, saved (the developer reset).
    void InitData();

    // Null for an index outside the list.
    LevelData* GetNormalLevelData(int index);
    LevelData* GetHardLevelData(int index);
    void SetCurNormalData(int index);
    void SetCurHardData(int index);
    // The level being played was won with GameManager::canMoveNum moves left.
    void SetCurDataPass();
    // The level being played was left without a win (the back button).
    void SetCurDataPlayed();
    // Unlocks each list's frontier entry once the main progression has reached it.
    void UpdateUnLock();
    // True when every unlocked entry of both lists is passed.
    bool CheckPlay() const;
    // Whether the next UpdateUnLock would unlock an entry: a list's frontier entry is still
    // locked and the main progression has reached its unlock level.
    bool CanUnLock() const;

private:
    static ChallengeData Shipped();
};
