/*
 * Combines the enabled groups on an object and its ancestors afresh on each query, so changes to a
 * group need no notification.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace eng {
namespace {

// A null object visits no group, which leaves the callers' starting values: alpha 1, interactable
// and blocking.
template <class Fn>
void ForEachGroup(const GameObject* object, Fn fn) {
    for (const Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
        for (CanvasGroup* g : t->GetGameObject()->GetComponents<CanvasGroup>())
            if (g->Enabled()) fn(*g);
}

} // namespace

// Two nested groups of alpha 0.5 give 0.25.
float CanvasGroup::AlphaAt(const GameObject* object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool yes = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { yes = yes && g.interactable; });
    return yes;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool yes = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { yes = yes && g.blocksRaycasts; });
    return yes;
}

} // namespace eng
