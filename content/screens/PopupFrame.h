#pragma once
// The parts every pop-up is made of: the full-screen dimmer that takes the presses behind it, the
// frame in the middle (a kit panel) and the turning shine behind a reward.
#include <string>

#include "content/screens/Widgets.h"

namespace eng {
class GameObject;
}

// The dimmer, a child of the canvas; its image takes every press that misses the frame's buttons.
eng::GameObject* AddPopupRoot(eng::GameObject* canvas, const std::string& name);
// The frame "frame" of that size, centred on the screen.
eng::GameObject* AddPopupFrame(eng::GameObject* root, eng::Vec2 size);
// The shine "shineLight" at that place on the frame; add it before what it shines behind.
eng::GameObject* AddShine(eng::GameObject* frame, eng::Vec2 position, float size = 520);
