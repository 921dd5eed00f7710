#pragma once
// The HUD's two arrangements (game/HudBands.h): each widget registered here keeps the place it was
// built with for portrait screens and has a second one for landscape screens, and stands in the
// one of the screen's shape, switched in the frame the screen turns. Lives on the game canvas.
//
//     HudPlaces::Of(canvas)->Add(comboBar, {{0, 1}, {0, 1}, {0.5f, 1}, {380, 120}, {210, -460}});
//     HudPlaces::Of(canvas)->Add(title, {{0, 1}, {0, 1}, {0.5f, 1}, {700, 150}, {210, -190}}, 0.5f);
#include <vector>

#include "content/screens/Widgets.h"
#include "engine/core/Component.h"

namespace eng {
class GameObject;
class RectTransform;
} // namespace eng

class HudPlaces : public eng::Component {
public:
    // The HUD places of the canvas, made on first use.
    static HudPlaces* Of(eng::GameObject* canvas);
    // The widget's landscape place, where it stands `landscapeScale` times its size (scaled about
    // its pivot); its portrait place is the one it has now, at its scale now.
    void Add(eng::GameObject* widget, const Layout& landscape, float landscapeScale = 1);

    void LateUpdate() override;

private:
    struct Entry {
        eng::RectTransform* rect;
        Layout portrait, landscape;
        float portraitScale, landscapeScale;
    };
    void Show(bool landscape);

    std::vector<Entry> entries_;
    bool shown_ = false;
    bool landscape_ = false;
};
