/*
 * Records presses and passes clicks and submits on to onClick while the button is interactable.
 * The target graphic holds a pointer back to the button as its tint source.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

void Button::Awake() {
    if (!target_) SetTargetGraphic(GetGameObject()->GetComponent<Graphic>());
}

// The old graphic is released before the new one is linked, so setting the same graphic again
// leaves it linked.
void Button::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = target_.Get()) old->tintSource_ = nullptr;
    target_ = graphic;
    if (graphic) graphic->tintSource_ = this;
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(GetGameObject()); }

// Disabled wins over pressed, so a button switched off while held shows disabledColor.
Color Button::CurrentTint() const {
    if (transition != ButtonTransition::ColorTint) return {1, 1, 1, 1};
    if (!IsInteractable()) return colors.disabledColor;
    return pressed_ ? colors.pressedColor : colors.normalColor;
}

void Button::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnSubmit() {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace eng
