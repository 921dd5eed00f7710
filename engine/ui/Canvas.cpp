/*
 * Answers what a canvas takes from the tree around it, and ties it to the scene's EventSystem.
 * Mode and event camera are read from the outermost canvas, found by walking up the parents on
 * each call, so reparenting needs no cached state to be refreshed. Enabling registers the canvas
 * with the event system and disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// The result is 1 for both 1080 x 1920 and 1920 x 1080, and about 0.67 for 720 x 1280.
float Canvas::ScreenScale() {
    const int shorter = std::min(Screen::width, Screen::height);
    // A zero-sized screen (no window yet) would collapse every element; keep the reference scale.
    return shorter > 0 ? static_cast<float>(shorter) / kReferenceShortSide : 1.0f;
}

float Canvas::ScaleFactor() const { return IsOverlay() ? ScreenScale() : 1.0f; }

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        if (t->GetGameObject()->GetComponent<Canvas>()) return false;
    return true;
}

const Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

Canvas* Canvas::RootCanvas() { return const_cast<Canvas*>(static_cast<const Canvas*>(this)->RootCanvas()); }

// Climbs canvas by canvas until one overrides sorting or is the root. A canvas with order 5 and no
// override inside a root of order 2 gives 2. The parent exists here because a canvas without one
// is a root.
int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting || IsRootCanvas()) return sortingOrder;
    return GetTransform()->Parent()->GetGameObject()->GetComponentInParent<Canvas>()->EffectiveSortingOrder();
}

bool Canvas::IsOverlay() const { return RootCanvas()->renderMode_ == RenderMode::ScreenSpaceOverlay; }

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* camera = root->worldCamera.Get()) return camera;
    return Camera::main();
}

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == renderMode_) return;
    // Taken before the mode changes, as the old mode decides whether the scale is reset. A nested
    // canvas keeps its own scale.
    bool wasOverlayRoot = IsRootCanvas() && renderMode_ == RenderMode::ScreenSpaceOverlay;
    renderMode_ = mode;
    if (wasOverlayRoot) GetTransform()->SetLocalScale({1, 1, 1});
    if (RectTransform* rect = Rect()) rect->LayoutSubtree();
}

RectTransform* Canvas::Rect() const { return GetGameObject()->GetComponent<RectTransform>(); }

void Canvas::Awake() {
    RectTransform* rect = Rect();
    if (!rect) rect = GetGameObject()->AddComponent<RectTransform>();
    rect->LayoutSubtree();
    GetGameObject()->GetScene()->System<EventSystem>();
}

void Canvas::OnEnable() { GetGameObject()->GetScene()->System<EventSystem>().AddCanvas(this); }

void Canvas::OnDisable() {
    // Only looks the system up, so that disabling a canvas never makes a new one.
    if (auto* events = GetGameObject()->GetScene()->FindSystem<EventSystem>()) events->RemoveCanvas(this);
}

// The canvases inside this one may become root canvases of their own.
void Canvas::OnDestroy() {
    if (auto* events = GetGameObject()->GetScene()->FindSystem<EventSystem>()) events->MarkAllForLayout();
}

} // namespace eng
