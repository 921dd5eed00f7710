#pragma once
// The dump section of the decoration screens, `decoration`: which view is open (`view`: `game`
// or `decorate`), whether the decoration screen is shown, its texts, the room buttons, the hint's
// caption, and the choice window (`open`, its `y`, `corner`: in the lower right corner of a wide
// screen, the price shown and each tile's `id`,
// `sprite` and `framed`). The selection and the icon mode are in `room` (RoomDump.h).
#include "app/driver/StateDump.h"

void AddDecorateSections(StateDump& dump);
