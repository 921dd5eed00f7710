#pragma once
// Lives come back on the clock: while fewer than the cap are left, one life returns for every
// `freshTime` seconds since the refill period began (UserData.lastLiveRefreshTime), the period
// start moving on by whole periods so partial progress carries over; once full again the period
// start is now. Between refills the countdown to the next life is kept as "mm:ss". The step runs
// every frame while the game runs, whatever screen is shown, and reads the local clock, so it
// catches up after any time away.
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"

struct UserData;

class LiveRefresh : public eng::Component {
public:
    static inline LiveRefresh* instance = nullptr;

    int freshTime = 1800; // seconds per life
    eng::DateTime lastRefreshTime;
    int min = 0;
    int second = 0;
    bool counting = false; // a countdown is shown (fewer lives than the cap)

    // Whole seconds between two date-times, either way round.
    static int GetSubSeconds(const eng::DateTime& start, const eng::DateTime& end);
    // Leaving a challenge level unwon costs a life; the first one lost from full lives starts the
    // refill period. Saves the record.
    static void LoseLife();
    // The offer's extra life: no cap. Saves the record.
    static void GetLife();

    // "mm:ss" of the last countdown; empty while the lives are full.
    std::string CountdownText() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};
