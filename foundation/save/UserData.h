/*
 * Holds the player record as plain fields whose initialisers make up a new player's record, and
 * hands the fields to the JSON mapper.
 */
#pragma once
// The player record, saved as "UserData.json".
#include "engine/core/Clock.h"
#include "engine/io/JsonMapper.h"

struct UserData {
    int magnetNum = 0;
    int magnifierNum = 0;
    int liveNum = 5;
    int maxliveNum = 5;
    eng::DateTime lastCollectTime = eng::Clock::Now();
    // Members initialise in declaration order, so this copies the value just set and both times
    // start equal.
    eng::DateTime lastLiveRefreshTime = lastCollectTime;
    int maxCanCollectCoin = 100;
    int nowNormalLevelIndex = 0;
    int nowHardLevelIndex = 0;
    int maxChallengeLevelNum = 30;
    int maxLevelNum = 100;
};

CURBSIDE_JSON_MAPPER(UserData, magnetNum, magnifierNum, liveNum, maxliveNum, lastCollectTime, lastLiveRefreshTime,
                     maxCanCollectCoin, nowNormalLevelIndex, nowHardLevelIndex, maxChallengeLevelNum, maxLevelNum)
