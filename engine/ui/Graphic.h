#pragma once
// Something drawn on a canvas: the common part of Image and Text. A graphic with raycastTarget
// set is what the event system hits.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Fadeable.h"

namespace eng {

class Button;
class Canvas;
class RectTransform;

class Graphic : public Component, public IFadeable {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    // The colour the renderer draws with: the colour times the tint of a button that targets this
    // graphic, its alpha times the alpha of every canvas group above.
    Color DrawColor() const;
    RectTransform* Rect() const;
    // The nearest canvas above or at this object.
    Canvas* GetCanvas() const;

    void Awake() override;

private:
    friend class Button;
    Handle<Button> tintSource_;
};

} // namespace eng
