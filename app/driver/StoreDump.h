#pragma once
// The store's section of the headless dump: the tab shown, what is owned and selected, the prices
// and counters of the random unlock, the tiles of the page, and the skins actually on the lot.
#include "app/driver/StateDump.h"

void AddStoreSections(StateDump& dump);
