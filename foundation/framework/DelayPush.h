#pragma once
// Puts its object back into the "StarFX" pool 2 seconds after every time it is enabled.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class DelayPush : public eng::Component {
public:
    void OnEnable() override;
    void Push();

private:
    eng::Routine PushLater();
};
