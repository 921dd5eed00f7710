#pragma once
// The dump section of the environment's tappable props: `props` holds `trafficLight` and
// `arrowSign` (null when the environment has none), each with its screen point (where a tap
// lands on it), its timers, every animator trigger fired so far, and what a player sees of it.
#include "app/driver/StateDump.h"

void AddPropsSections(StateDump& dump);
