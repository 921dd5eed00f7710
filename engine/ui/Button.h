#pragma once
// A button: a press and a release on it, or a submit event, call its onClick listeners while it is
// interactable (its own flag and every canvas group above).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Graphic;

enum class ButtonTransition { None, ColorTint };

struct ButtonColors {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public ISubmitHandler {
public:
    UiEvent onClick;
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::None;
    ButtonColors colors;

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    // The graphic the colour tint applies to; the graphic on the same object by default.
    Graphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    // The tint for the current state; white when there is no colour transition.
    Color CurrentTint() const;

    void Awake() override;
    void OnDisable() override { pressed_ = false; }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

private:
    Handle<Graphic> target_;
    bool pressed_ = false;
};

} // namespace eng
