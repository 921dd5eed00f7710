#pragma once
// The game screen's sections of the headless dump: the booster stock and labels and the armed
// magnet, the move combo, the room and challenge buttons, the coin label, the replay button, the
// win confetti, the settings switches and the state of the offer and reward pop-ups.
#include "app/driver/StateDump.h"

void AddScreenSections(StateDump& dump);
