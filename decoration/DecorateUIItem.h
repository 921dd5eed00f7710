#pragma once
// One tile of the choice window: the thumbnail of one variant of the selected place, the frame
// round the variant being tried, and the button that tries it.
#include "engine/core/Component.h"

namespace eng {
class Button;
class Image;
} // namespace eng

class DecorateUIItem : public eng::Component {
public:
    // The longer side of a thumbnail, in canvas units.
    static constexpr float kThumbnailSide = 200;

    int id = 0; // the variant this tile stands for; the layout numbers the tiles 0, 1, 2, ...
    eng::Image* imageFurniture = nullptr;
    eng::Image* selectFrame = nullptr; // shown round the variant tried
    eng::Button* btnSelect = nullptr;

    // The selected place's thumbnail of this variant; the frame marks its saved variant.
    void Init();
    // The frame marks the variant being tried.
    void UpdateChoose();
    // The image at its sprite's size, scaled so that its longer side is kThumbnailSide.
    static void InitImageSize(eng::Image* image);

    void Start() override;

private:
    void Select();
};
