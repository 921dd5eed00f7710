#pragma once
// Alpha, interactivity and raycast blocking for an object and everything under it. Groups nest:
// alphas multiply, and one group that is not interactable or does not block is enough.
#include "engine/core/Component.h"
#include "engine/tween/Fadeable.h"

namespace eng {

class GameObject;

class CanvasGroup : public Component, public IFadeable {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }

    // The combined effect of the enabled groups on an object and its ancestors.
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);
};

} // namespace eng
