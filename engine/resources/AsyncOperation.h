#pragma once
// Background work that is done on a later frame than the one that started it, never the same.
#include "engine/core/Time.h"

namespace eng {

class AsyncOperation {
public:
    AsyncOperation() : startFrame_(Time::frameCount) {}

    bool IsDone() const { return Time::frameCount > startFrame_; }
    float Progress() const { return IsDone() ? 1.0f : 0.0f; }

private:
    long startFrame_;
};

} // namespace eng
