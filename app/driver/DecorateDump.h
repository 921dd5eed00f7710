#pragma once
// The dump section of the decoration screens, `decoration`: which view is open (`view`: `game`
// or `decorate`), whether the decoration screen is shown, its texts, the icon mode, the room
// buttons, the hint's caption, the selection (`selected`: `place`, `saved` and `tried` variant;
// null before a place is touched), and the choice window (`open`, its `y`, the price shown and
// each tile's `id`, `sprite` and `framed`).
#include "app/driver/StateDump.h"

void AddDecorateSections(StateDump& dump);
