#pragma once
// The challenge progress of a first start, the text asset "Challenge/ChallengeData": every entry
// locked, unplayed and without a score, and the main level that unlocks it rising along each list.
#include <string>
#include <vector>

struct ChallengeLevelRecord {
    int id = 0; // position in its list
    bool isUnLock = false;
    bool isPlay = false;
    bool isPass = false;
    int unLockLevel = 0; // main level id the player must have reached
    int bestScores = -1; // no pass yet
};

struct ChallengeRecords {
    std::vector<ChallengeLevelRecord> normalList;
    std::vector<ChallengeLevelRecord> hardList;
};

// Normal entries unlock from main level 10, where the challenges are introduced, to 97, three
// levels apart; the hard ones start at 20 and spread up to 99, always after their normal twin.
ChallengeRecords InitialChallengeRecords(int normalCount, int hardCount);
// The save-file form: one line, no spaces, keys in field order, no line break at the end.
std::string ChallengeDataJson(const ChallengeRecords& records);
