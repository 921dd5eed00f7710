#pragma once
// An on/off switch drawn as a button: its icon, its caption ("Sound: On") and its colours follow
// the state. The pictures and colours come from the screen's layout.
#include <string>

#include "engine/core/Math.h"

namespace eng {
class Button;
class Image;
class Text;
} // namespace eng

struct SwitchLook {
    eng::Button* button = nullptr;
    eng::Image* icon = nullptr;
    eng::Text* label = nullptr;
    std::string onSprite, offSprite;
    eng::Color onColor{1, 1, 1, 1}, offColor{1, 1, 1, 1}; // the face; the lip under it is darker
};

void ShowSwitch(const SwitchLook& look, bool on, const std::string& name);
