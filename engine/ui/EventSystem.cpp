/*
 * Keeps a scene's canvases laid out and turns queued pointer events into calls on handler
 * interfaces. The input phase runs LayoutCanvases first and then passes the events to Process,
 * because raycasts depend on the places that layout writes. RaycastAll walks the canvas trees in
 * drawing order and sorts what it hits; from the front hit, FindHandler climbs to a receiver and
 * Execute calls it. Press stores the receivers as handles, and Move and Release work from these
 * and the shared data_ until Release clears the handles.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {
namespace {

// The nearest object, from `from` upwards, with a live component implementing H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    // The object itself is tried first. A switched-off component is passed over, so the climb can
    // still reach a live handler on a parent.
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent())
        for (Component* c : t->GetGameObject()->GetComponents<Component>())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return t->GetGameObject();
    return nullptr;
}

// Calls fn on every live H of the object; handlers may switch each other off on the way.
template <class H, class Fn>
int Execute(GameObject* target, Fn fn) {
    if (!target || target->IsDestroyed() || !target->ActiveInHierarchy()) return 0;
    int count = 0;
    for (Component* c : target->GetComponents<Component>()) {
        auto* handler = dynamic_cast<H*>(c);
        if (!handler || !c->IsActiveAndEnabled()) continue;
        fn(*handler);
        ++count;
    }
    return count;
}

// Position in the scene's drawing order: index among the roots, then sibling indices downwards.
std::vector<int> HierarchyKey(GameObject* object, const std::vector<GameObject*>& roots) {
    std::vector<int> key;
    Transform* t = &object->GetTransform();
    // Indices are gathered upwards and then reversed: sibling 1 under the fourth root gives {1,
    // 3}, then {3, 1}. Vectors compare element by element with a prefix first, so a parent sorts
    // before its children.
    for (; t->Parent(); t = t->Parent()) key.push_back(t->GetSiblingIndex());
    key.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), t->GetGameObject()) - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

// One walk for one screen point. RaycastAll sets root and camera for each canvas, while depth and
// hits run on across canvases, so graphics of a later canvas get higher depths.
struct RaycastPass {
    Vec2 screenPoint;
    Ray ray;
    Canvas* root = nullptr;
    Camera* camera = nullptr;
    int depth = 0;
    std::vector<UiHit> hits;

    void Visit(GameObject* object, int sortingOrder, bool blocks) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) return;
        // A disabled canvas takes its whole subtree out of the raycast. An enabled one sets the
        // order for its subtree; siblings keep theirs, as the argument is a copy.
        if (Canvas* canvas = object->GetComponent<Canvas>()) {
            if (!canvas->Enabled()) return;
            sortingOrder = canvas->EffectiveSortingOrder();
        }
        for (CanvasGroup* group : object->GetComponents<CanvasGroup>())
            if (group->Enabled() && !group->blocksRaycasts) blocks = false;
        for (Graphic* graphic : object->GetComponents<Graphic>()) {
            // Counted before the checks, so graphics that can't be hit still take a number: after
            // a panel at 1 and a non-target label at 2, the next graphic gets 3.
            ++depth;
            if (!blocks || !graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
            Test(graphic, sortingOrder);
        }
        for (Transform* child : object->GetTransform().Children()) Visit(child->GetGameObject(), sortingOrder, blocks);
    }

    // The point is brought into the rectangle's own space, which is also the space of GetRect.
    // Without a camera, distance stays 0.
    void Test(Graphic* graphic, int sortingOrder) {
        RectTransform* rect = graphic->Rect();
        if (!rect) return;
        Vec2 local;
        float distance = 0;
        bool met = camera ? RectTransformUtility::RayToLocalPoint(rect, ray, local, distance)
                          : RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, nullptr, local);
        if (!met || !rect->GetRect().Contains(local)) return;
        hits.push_back({graphic, graphic->GetGameObject(), root, camera, distance, sortingOrder, depth});
    }
};

} // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) {
    scene_.AddHierarchyListener([this](GameObject* object) { NoteHierarchyChanged(object); });
    // Layout runs once, ahead of the whole batch. Taking the events empties the queue, so one
    // pushed by a handler waits for the next input phase.
    scene_.AddPhaseHandler(FramePhase::Input, kInputOrderEvents, [this] {
        LayoutCanvases();
        for (const PointerEvent& event : Input::TakePointerEvents()) Process(event);
    });
}

void EventSystem::AddCanvas(Canvas* canvas) {
    canvas->needsLayout_ = true;
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

// With 64 entries held, the next call drops the list and sets layoutAll_ instead; further calls
// then return at once until LayoutCanvases resets the flag.
void EventSystem::NoteHierarchyChanged(GameObject* object) {
    if (layoutAll_) return;
    if (changed_.size() == kMaxChanged) {
        layoutAll_ = true;
        changed_.clear();
        return;
    }
    changed_.emplace_back(object);
}

void EventSystem::LayoutCanvases() {
    if (Screen::width != laidOutWidth_ || Screen::height != laidOutHeight_) {
        laidOutWidth_ = Screen::width;
        laidOutHeight_ = Screen::height;
        layoutAll_ = true;
    }
    // The outermost canvas above a changed object lays out the tree it lies in.
    for (const Handle<GameObject>& changed : changed_) {
        GameObject* object = changed.Get();
        if (!object || object->IsDestroyed()) continue;
        Canvas* outermost = nullptr;
        for (Transform* t = &object->GetTransform(); t; t = t->Parent())
            if (Canvas* canvas = t->GetGameObject()->GetComponent<Canvas>()) outermost = canvas;
        if (outermost) outermost->needsLayout_ = true;
    }
    changed_.clear();
    // The list and the flag are both reset before any layout runs, so a change noted during the
    // layout is kept for the next call.
    const bool all = layoutAll_;
    layoutAll_ = false;
    // A canvas whose own transform was set is laid out again: an overlay canvas puts back the
    // place and scale that make it the screen.
    for (Canvas* canvas : canvases_) {
        if (!all && !canvas->needsLayout_ && canvas->GetTransform()->Version() == canvas->laidOutVersion_) continue;
        canvas->needsLayout_ = false;
        if (canvas->IsRootCanvas())
            if (RectTransform* rect = canvas->Rect()) rect->LayoutSubtree();
        // Read after the layout, because the layout itself writes this transform; an earlier
        // reading would make the canvas look moved next time.
        canvas->laidOutVersion_ = canvas->GetTransform()->Version();
    }
}

std::vector<UiHit> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<GameObject*> sceneRoots = scene_.RootObjects();
    std::vector<std::pair<std::vector<int>, Canvas*>> roots;
    for (Canvas* canvas : canvases_)
        if (canvas->IsRootCanvas() && canvas->IsActiveAndEnabled())
            roots.emplace_back(HierarchyKey(canvas->GetGameObject(), sceneRoots), canvas);
    std::sort(roots.begin(), roots.end());

    RaycastPass pass;
    pass.screenPoint = screenPoint;
    for (auto& [key, canvas] : roots) {
        pass.root = canvas;
        pass.camera = canvas->EventCamera();
        if (!canvas->IsOverlay()) {
            if (!pass.camera) continue;
            pass.ray = pass.camera->ScreenPointToRay(screenPoint);
        }
        pass.Visit(canvas->GetGameObject(), canvas->sortingOrder, true);
    }

    // World-space canvases stack by the nearest point at which each is hit, so that one canvas
    // never interleaves with another.
    std::unordered_map<Canvas*, float> nearest;
    // If one canvas is hit at 4.0 and 4.5 and another at 4.2, they count as 4.0 and 4.2, so at
    // equal sorting orders both hits of the first come before the second's.
    for (const UiHit& hit : pass.hits) {
        auto [it, fresh] = nearest.emplace(hit.canvas, hit.distance);
        if (!fresh) it->second = std::min(it->second, hit.distance);
    }
    std::vector<UiHit>& hits = pass.hits;
    std::stable_sort(hits.begin(), hits.end(), [&](const UiHit& a, const UiHit& b) {
        bool aOverlay = a.camera == nullptr, bOverlay = b.camera == nullptr;
        if (aOverlay != bOverlay) return aOverlay;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        float da = nearest.at(a.canvas), db = nearest.at(b.canvas);
        if (da != db) return da < db;
        return a.depth > b.depth;
    });
    return hits;
}

GameObject* EventSystem::PressReceiverAt(Vec2 screenPoint) {
    std::vector<UiHit> hits = RaycastAll(screenPoint);
    return FindHandler<IPointerDownHandler>(hits.empty() ? nullptr : hits.front().gameObject);
}

void EventSystem::Process(const PointerEvent& event) {
    switch (event.type) {
    case PointerEventType::Down: Press(event.position); break;
    case PointerEventType::Move: Move(event.position); break;
    case PointerEventType::Up: Release(event.position); break;
    case PointerEventType::Scroll: Scroll(event.position, event.scrollDelta); break;
    }
}

void EventSystem::Press(Vec2 position) {
    if (pressed_) Release(data_.position); // the release of the last press was lost

    std::vector<UiHit> hits = RaycastAll(position);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = position;
    data_.pressTarget = hit;
    data_.eventCamera = hits.empty() ? nullptr : hits.front().camera;
    pressed_ = true;
    pressTarget_ = hit;
    // Each receiver is looked up by its own interface and stored before OnPointerDown runs, so a
    // handler that rearranges the tree doesn't change who gets the rest of the press. With a label
    // in a button in a list, the click can go to the button and the drag to the list.
    dragTarget_ = FindHandler<IDragHandler>(hit);
    upTarget_ = FindHandler<IPointerUpHandler>(hit);
    clickTarget_ = FindHandler<IPointerClickHandler>(hit);
    Execute<IPointerDownHandler>(FindHandler<IPointerDownHandler>(hit),
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(Vec2 position) {
    if (!pressed_) return;
    // Updated even without a drag target, so that Release measures from the last move. Going from
    // (10,10) through (14,10) to (15,12) gives deltas (4,0) and (1,2).
    data_.delta = position - data_.position;
    data_.position = position;
    GameObject* target = dragTarget_.Get();
    if (!target) return;
    // There is no distance threshold: the first move of a press sends OnBeginDrag and then OnDrag.
    if (!data_.dragging) {
        data_.dragging = true;
        Execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vec2 position) {
    if (!pressed_) return;
    pressed_ = false;
    data_.delta = position - data_.position;
    data_.position = position;
    Execute<IPointerUpHandler>(upTarget_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });

    // This raycast sees whatever OnPointerUp left behind. Handlers are compared, not hit objects,
    // so a release on another child of the same button still clicks; having dragged does not by
    // itself cancel the click.
    if (GameObject* click = data_.eligibleForClick ? clickTarget_.Get() : nullptr) {
        std::vector<UiHit> hits = RaycastAll(position);
        GameObject* under = hits.empty() ? nullptr : hits.front().gameObject;
        if (FindHandler<IPointerClickHandler>(under) == click)
            Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.dragging)
        Execute<IEndDragHandler>(dragTarget_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });

    // Reset last, so the release handlers still see the dragging flag and PressedObject still
    // answers during them.
    data_.dragging = false;
    pressTarget_ = dragTarget_ = upTarget_ = clickTarget_ = Handle<GameObject>();
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    std::vector<UiHit> hits = RaycastAll(position);
    // A separate record, so a wheel turn during a held press leaves data_ untouched.
    PointerEventData data;
    data.position = position;
    data.scrollDelta = delta;
    data.pressTarget = hits.empty() ? nullptr : hits.front().gameObject;
    data.eventCamera = hits.empty() ? nullptr : hits.front().camera;
    Execute<IScrollHandler>(FindHandler<IScrollHandler>(data.pressTarget),
                            [&](IScrollHandler& h) { h.OnScroll(data); });
}

// A submit does not climb to parents: only handlers on the target itself count.
bool EventSystem::Submit(GameObject* target) {
    return Execute<ISubmitHandler>(target, [](ISubmitHandler& h) { h.OnSubmit(); }) > 0;
}

} // namespace eng
