#pragma once
// A sprite (or a plain rectangle of its colour) filling its rectangle. A filled image shows only
// the part given by its fill amount: from the left, from the bottom, or clockwise from the top.
// A sliced image draws its sprite's border at the sprite's own scale and stretches the middle
// (see Sprite); where the rectangle is smaller than the border, the border shrinks to fit.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite; // resource path of the sprite; empty draws the colour alone
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;

    float FillAmount() const { return fillAmount_; }
    // Kept within [0, 1].
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

private:
    float fillAmount_ = 1;
};

} // namespace eng
