/*
 * Gives a graphic a rectangle if it has none and works out its drawing colour afresh on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::Awake() {
    if (!Rect()) GetGameObject()->AddComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
    Color c = color;
    if (Button* button = tintSource_.Get()) {
        Color tint = button->CurrentTint();
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    // Only the copy is changed, so the factors don't build up from call to call: alpha 0.5 with a
    // group alpha of 0.5 gives 0.25 each time.
    c.a *= CanvasGroup::AlphaAt(GetGameObject());
    return c;
}

RectTransform* Graphic::Rect() const { return GetGameObject()->GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return GetGameObject()->GetComponentInParent<Canvas>(); }

} // namespace eng
