#pragma once
// Small builders of screen-space rectangles and labels, in reference units of the 1080-wide
// layout; the kit's panels, buttons and icons (content/ui/UiKit.h) stand on them.
#include <string>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng

struct Layout {
    eng::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, size{100, 100}, position{0, 0};
};

inline const Layout kFullScreen{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// An object with a rectangle placed by the layout.
eng::GameObject* AddRect(eng::GameObject* parent, const std::string& name, const Layout& l);
// A centred label.
eng::Text* AddText(eng::GameObject* parent, const std::string& name, const Layout& l, const std::string& text,
                   int fontSize);
