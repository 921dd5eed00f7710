/*
 * Turns the time since the last collection into a coin amount and a countdown. Start copies the
 * saved time stamp, Update works out both values from it every frame, and Init restarts the
 * filling with a new stamp that it saves. While isFirstCollect is set the amount stays at the
 * maximum Start gave it, and the clock plays no part until Init clears the flag.
 */
#include "decoration/CollectRefresh.h"

#include <cstdio>

#include "engine/io/PreferenceStore.h"
#include "engine/io/SaveBatch.h"
#include "foundation/save/UserDataManager.h"

int CollectRefresh::GetSubSeconds(const eng::DateTime& startTimer, const eng::DateTime& endTimer) {
    return eng::WholeSecondsApart(startTimer, endTimer);
}

void CollectRefresh::Awake() { instance = this; }

void CollectRefresh::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CollectRefresh::Start() {
    const UserData& user = UserDataManager::GetInstance()->userData;
    lastRefreshTime = user.lastCollectTime;
    isFirstCollect = eng::PreferenceStore::GetInt(kFirstCollectKey, 0) == 0;
    if (isFirstCollect) nowCanCollectCoin = user.maxCanCollectCoin;
}

void CollectRefresh::Update() {
    const UserData& user = UserDataManager::GetInstance()->userData;
    // Tested before the amount is worked out again, so this sees the previous frame's value. It
    // also stands above the early return, so a first-time player's full box is reported too.
    if (nowCanCollectCoin == user.maxCanCollectCoin && onFull) onFull();
    if (isFirstCollect || freshTime <= 0) return;
    int elapsed = GetSubSeconds(lastRefreshTime, eng::Clock::Now());
    if (elapsed <= freshTime) {
        const int remaining = freshTime - elapsed;
        hour_ = remaining / 3600;
        min_ = remaining % 3600 / 60;
        second_ = remaining % 60;
    } else {
        hour_ = min_ = second_ = 0;
        // Capped so that the share below is exactly 1 and the amount stops at the maximum, which
        // the equality test for onFull relies on.
        elapsed = freshTime;
    }
    // In single precision, as the amount has always been worked out: 287 s of 28800 give 0.99...
    // of a coin, which is none.
    nowCanCollectCoin = static_cast<int>(static_cast<float>(elapsed) / static_cast<float>(freshTime) *
                                         static_cast<float>(user.maxCanCollectCoin));
}

void CollectRefresh::Init() {
    eng::SaveBatch together; // the time stamp and the first-collection flag are one change
    UserDataManager* manager = UserDataManager::GetInstance();
    lastRefreshTime = eng::Clock::Now();
    manager->userData.lastCollectTime = lastRefreshTime;
    manager->SaveData();
    if (isFirstCollect) {
        eng::PreferenceStore::SetInt(kFirstCollectKey, 1);
        isFirstCollect = false;
    }
    nowCanCollectCoin = 0;
}

std::string CollectRefresh::UpdateText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour_, min_, second_);
    return text;
}
