#include "screens/SwitchLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ShowSwitch(const SwitchLook& look, bool on, const std::string& name) {
    if (look.icon) look.icon->sprite = on ? look.onSprite : look.offSprite;
    if (look.label) look.label->text = name + (on ? ": On" : ": Off");
    if (!look.button) return;
    const eng::Color face = on ? look.onColor : look.offColor;
    if (eng::Graphic* target = look.button->TargetGraphic()) target->color = face;
    if (auto* lip = look.button->GetGameObject()->GetComponent<eng::Image>(); lip && lip != look.button->TargetGraphic())
        lip->color = {face.r * 0.72f, face.g * 0.72f, face.b * 0.72f, face.a};
}
