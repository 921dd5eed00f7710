#pragma once
// The dump section of keyboard play: the selected car (its index in the lot's car list, -1 for
// none) and the focused pop-up button (its object path, null for none).
#include "app/driver/StateDump.h"

void AddKeyboardSections(StateDump& dump);
