#pragma once
// The game's sections of the headless dump: game time, stage flags, progress, input switches, the
// level shown, and the cars and obstacles on the lot.
#include "app/driver/StateDump.h"

void AddGameSections(StateDump& dump);
