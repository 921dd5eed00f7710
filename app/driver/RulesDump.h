#pragma once
// The rules' sections of the headless dump: the mode, the button lock, the move counters, which
// pop-ups are shown, the texts the player reads on them, and the player record as saved on disk.
#include "app/driver/StateDump.h"

void AddRulesSections(StateDump& dump);
