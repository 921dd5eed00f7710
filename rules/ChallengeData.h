#pragma once
// The challenge progress record, saved as "ChallengeData.json": one entry per level of the normal
// and the hard challenge list.
#include <vector>

#include "engine/io/JsonMapper.h"

// The challenge screen's tabs, and the two lists.
enum class E_LVType { Normal = 0, Hard = 1 };

struct LevelData {
    int id = 0;           // position in its list, and the challenge level played; shown as id + 1
    bool isUnLock = false;
    bool isPlay = false;  // started and left, or passed
    bool isPass = false;
    int unLockLevel = 0;  // the main level (CurrentLevelId) that must be reached first
    int bestScores = -1;  // most moves left at a pass; -1 before the first
};

struct ChallengeData {
    std::vector<LevelData> normalList;
    std::vector<LevelData> hardList;
};

CURBSIDE_JSON_MAPPER(LevelData, id, isUnLock, isPlay, isPass, unLockLevel, bestScores)
CURBSIDE_JSON_MAPPER(ChallengeData, normalList, hardList)
