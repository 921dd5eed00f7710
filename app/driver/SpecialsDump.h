#pragma once
// The dump section of the special rules on the lot: the ambulance's move badge, and the state of
// every obstacle that does more than stand (bollards and moving obstacles up or down, the grandma
// walking or not, and where).
#include "app/driver/StateDump.h"

void AddSpecialsSections(StateDump& dump);
