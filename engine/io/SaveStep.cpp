/*
 * Counts the calls of SaveStep and kills the process at a chosen one, so that an interrupted save
 * can be reproduced at an exact point.
 */
#include "engine/io/SaveStep.h"

#include <csignal>
#include <cstdlib>

namespace eng {
namespace {

struct KillPoint {
    long at = 0;
    long taken = 0;
};

KillPoint FromEnvironment() {
    const char* text = std::getenv("CURBSIDE_KILL_AT_SAVE_STEP");
    if (!text) return {};
    char* end = nullptr;
    long step = std::strtol(text, &end, 10);
    // Text with anything after the number, such as "3x", gives 0, which turns the kill off.
    return {end && *end == '\0' && step > 0 ? step : 0, 0};
}

KillPoint& Point() {
    static KillPoint point = FromEnvironment();
    return point;
}

} // namespace

void SaveStep() {
    KillPoint& point = Point();
    // With at 3, two calls pass and the third kills; SIGKILL cannot be caught, so no destructor
    // runs.
    if (point.at > 0 && ++point.taken == point.at) std::raise(SIGKILL);
}

// Replaces the environment's choice and restarts the count.
void KillAtSaveStep(long step) { Point() = {step > 0 ? step : 0, 0}; }

} // namespace eng
