#pragma once
// The dump section of keyboard play: the selected car (its index in the lot's car list, -1 for
// none), the focused pop-up button (its object path, null for none) and where it stands on the
// screen, whether the settings pop-up stands as Escape's pause screen, and the game's time scale
// (0 while paused).
#include "app/driver/StateDump.h"

namespace eng {
class RectTransform;
}

void AddKeyboardSections(StateDump& dump);
// [x, y, width, height] in screen pixels from the bottom-left, null for no rectangle.
DumpJson ScreenRectOf(const eng::RectTransform* rect);
