#pragma once
// The dump sections of the decoration game: `room` (the current room's index, name and progress
// "n/m", and each place: bought, chosen variant, price) and `coinBox` (the coins to collect, the
// countdown "hh:mm:ss" and whether the first, full collection is still to come).
#include "app/driver/StateDump.h"

void AddRoomSections(StateDump& dump);
