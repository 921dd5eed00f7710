/*
 * Spends and refills the player's lives in the user record. LoseLife stamps the refill start when
 * the count leaves the cap; Update measures from that stamp each frame, and either pays out the
 * lives due and saves, or sets the minutes and seconds that CountdownText and the challenge screen
 * show.
 */
#include "rules/LiveRefresh.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "foundation/save/UserDataManager.h"
#include "screens/ChallengePanel.h"

int LiveRefresh::GetSubSeconds(const eng::DateTime& start, const eng::DateTime& end) {
    return eng::WholeSecondsApart(start, end);
}

void LiveRefresh::LoseLife() {
    UserDataManager* manager = UserDataManager::GetInstance();
    UserData& user = manager->userData;
    // Tested before the count drops: a loss below the cap must keep the running period, and one
    // from above it (6 with a cap of 5) starts none yet.
    if (user.liveNum == user.maxliveNum) user.lastLiveRefreshTime = eng::Clock::Now();
    if (user.liveNum > 0) --user.liveNum;
    manager->SaveData();
}

void LiveRefresh::GetLife() {
    UserDataManager* manager = UserDataManager::GetInstance();
    if (manager->userData.liveNum < std::numeric_limits<int>::max()) ++manager->userData.liveNum;
    manager->SaveData();
}

std::string LiveRefresh::CountdownText() const {
    if (!counting) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", min, second);
    return text;
}

void LiveRefresh::Awake() { instance = this; }

void LiveRefresh::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LiveRefresh::Update() {
    UserDataManager* manager = UserDataManager::GetInstance();
    UserData& user = manager->userData;
    // The second test also keeps a zero freshTime out of the division below.
    if (user.liveNum >= user.maxliveNum || freshTime <= 0) {
        counting = false;
        return;
    }
    const eng::DateTime now = eng::Clock::Now();
    lastRefreshTime = user.lastLiveRefreshTime;
    int elapsed = GetSubSeconds(lastRefreshTime, now);
    if (elapsed > freshTime) {
        // A life for each whole period while more than a period is left, up to the cap: what a
        // loop of one life at a time would give, in one step whatever the time away.
        const int64_t periods = (static_cast<int64_t>(elapsed) - 1) / freshTime;
        // With 1800 s per life, 2 of 5 lives and 4000 s away, 3999 / 1800 gives 2 lives; the start
        // moves on 3600 s and 400 s stay credited. Exactly 3600 s gives 1.
        const int64_t lives = std::min<int64_t>(periods, static_cast<int64_t>(user.maxliveNum) - user.liveNum);
        user.liveNum += static_cast<int>(lives);
        user.lastLiveRefreshTime = user.lastLiveRefreshTime.AddSeconds(static_cast<double>(lives * freshTime));
        if (user.liveNum == user.maxliveNum) {
            user.lastLiveRefreshTime = now;
            counting = false;
        }
        manager->SaveData();
        if (ChallengePanel* screen = ChallengePanel::GetInstance()) screen->UpdateLiveItem();
        // The countdown shows again from the next frame.
        return;
    }
    // The remainder keeps min below 60; 400 s into a period of 1800 leaves 1400, shown as 23:20.
    const int remaining = (freshTime - elapsed) % 3600;
    min = remaining / 60;
    second = remaining % 60;
    counting = true;
    if (ChallengePanel* screen = ChallengePanel::GetInstance()) screen->UpdateLiveTime(min, second);
}
