#pragma once
// The room's coin box: the coins that can be collected grow evenly from 0 to the maximum
// (UserData.maxCanCollectCoin) over `freshTime` seconds after the last collection, from the
// stored time stamp, so they keep growing while the game is closed; the very first collection
// of a player gives the whole maximum at once. Runs every frame; `onFull` is called every frame
// the box is full (the game screen's coins-ready badge).
#include <functional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"

class CollectRefresh : public eng::Component {
public:
    static constexpr const char* kFirstCollectKey = "FirstCollect"; // preference: 1 once collected
    static inline CollectRefresh* instance = nullptr;

    int freshTime = 28800; // seconds to fill the box
    int nowCanCollectCoin = 0;
    eng::DateTime lastRefreshTime;
    bool isFirstCollect = false;
    std::function<void()> onFull;

    // Whole seconds between two date-times, either way round.
    static int GetSubSeconds(const eng::DateTime& startTimer, const eng::DateTime& endTimer);

    // After a collection: the box starts filling again from now (saved).
    void Init();
    // The time to a full box, "hh:mm:ss".
    std::string UpdateText() const;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    int hour_ = 0, min_ = 0, second_ = 0;
};
