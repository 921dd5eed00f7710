#pragma once
// The dump sections of the challenges and lives: `challenge` (the two frontiers, the entry being
// played, and each entry of both lists: its state as the challenge screen shows it, its unlock
// level and best score) and `lives` (count, cap, the countdown "mm:ss", empty while full).
#include "app/driver/StateDump.h"

void AddChallengeSections(StateDump& dump);
