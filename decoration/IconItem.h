#pragma once
// A place's floating icon: a world-space canvas with a button, the place's picture on it.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
class Image;
} // namespace eng

class IconItem : public eng::Component {
public:
    // The longer side of the picture, in units of the icon's canvas.
    static constexpr float kImageSide = 0.25f;

    eng::Image* imageIcon = nullptr;
    eng::Button* btnIcon = nullptr;

    // The picture at `sprite`, its longer side kImageSide, its shape kept.
    void InitImageSize(const std::string& sprite);
    // Shown from nothing: scale 0 to 1 in 0.25 s.
    void PopIn();
};
