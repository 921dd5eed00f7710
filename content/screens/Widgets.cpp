/*
 * Turns a Layout into a named object with a RectTransform, and sets centred text on such a
 * rectangle.
 */
#include "content/screens/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

eng::GameObject* AddRect(eng::GameObject* parent, const std::string& name, const Layout& l) {
    eng::GameObject* o = eng::GameObject::Create(name, parent);
    auto* rect = o->AddComponent<eng::RectTransform>();
    rect->SetAnchors(l.anchorMin, l.anchorMax);
    rect->SetPivot(l.pivot);
    // The size is added to the span between the anchors: with both anchors at one point it is the
    // full size, with stretched anchors zero means as large as the parent.
    rect->SetSizeDelta(l.size);
    rect->SetAnchoredPosition(l.position);
    return o;
}

eng::Text* AddText(eng::GameObject* parent, const std::string& name, const Layout& l, const std::string& text,
                   int fontSize) {
    auto* label = AddRect(parent, name, l)->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = eng::TextAnchor::MiddleCenter;
    return label;
}
