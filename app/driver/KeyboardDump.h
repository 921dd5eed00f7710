#pragma once
// The dump section of keyboard play: the selected car (its index in the lot's car list, -1 for
// none), the focused pop-up button (its object path, null for none), whether the settings pop-up
// stands as Escape's pause screen, and the game's time scale (0 while paused).
#include "app/driver/StateDump.h"

void AddKeyboardSections(StateDump& dump);
