#pragma once
// The user-interface event system of a scene. In FramePhase::Input it lays out the canvases in
// which something changed since their last layout (see LayoutCanvases), then takes the queued pointer events of Input and sends each to the topmost raycast target under the
// pointer: overlay canvases above world-space ones, then the higher sorting order, then (between
// world-space canvases) the nearer one, then the graphic drawn later, which is on top. A press
// goes to the nearest handler from the hit object upwards; the drags and the release of that
// press go to the handlers found from the same object, and a click follows when the release
// lands on the same click handler, unless a handler of the drag took the press for itself
// (PointerEventData::eligibleForClick). A wheel turn goes to the nearest scroll handler from the
// topmost object under the pointer upwards.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Input.h"

namespace eng {

class Camera;
class Canvas;
class Graphic;

// Order of the event system among the FramePhase::Input handlers: input that reads the keys or
// the pointer directly can run before (lower) or after it.
inline constexpr int kInputOrderEvents = 100;

struct UiHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr; // the root canvas of the graphic
    Camera* camera = nullptr; // null for an overlay canvas
    float distance = 0;       // along the camera ray (world-space canvases)
    int sortingOrder = 0;
    int depth = 0;            // drawing order: higher is drawn later, on top
};

class EventSystem : public SceneSystem {
public:
    explicit EventSystem(Scene& scene);

    // Every raycast target under the screen point, topmost first.
    std::vector<UiHit> RaycastAll(Vec2 screenPoint);
    // Delivers one pointer event at once; the frame does this for every queued event.
    void Process(const PointerEvent& event);
    // Lays out the root canvases whose layout may have changed, so that the transforms of UI
    // objects show their anchored places: all of them when the screen's size changed, those that
    // were enabled, whose own transform was set, or in whose tree an object was given another
    // parent or gained or lost a component. The setters of a RectTransform lay out their element
    // and its subtree at once; a move through a Transform is taken in when the rectangle is read.
    void LayoutCanvases();

    // The object that a press at the screen point would go to: the nearest one with a press
    // handler, from the topmost hit upwards; null when there is none.
    GameObject* PressReceiverAt(Vec2 screenPoint);
    // The object hit by the press being held, or null.
    GameObject* PressedObject() const { return pressTarget_.Get(); }

    // Sends a submit event to the object's ISubmitHandler components (a Button clicks); false when
    // it has none that is live.
    static bool Submit(GameObject* target);

private:
    friend class Canvas;
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Every canvas is laid out at the next LayoutCanvases.
    void MarkAllForLayout() { layoutAll_ = true; }
    void NoteHierarchyChanged(GameObject* object);
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    void Scroll(Vec2 position, Vec2 delta);

    Scene& scene_;
    std::vector<Canvas*> canvases_;
    // Objects whose tree changed since the last layout; past kMaxChanged, every canvas is laid out.
    static constexpr size_t kMaxChanged = 64;
    std::vector<Handle<GameObject>> changed_;
    bool layoutAll_ = true;
    int laidOutWidth_ = -1;
    int laidOutHeight_ = -1;
    bool pressed_ = false;
    Handle<GameObject> pressTarget_;
    Handle<GameObject> dragTarget_;
    Handle<GameObject> upTarget_;
    Handle<GameObject> clickTarget_;
    PointerEventData data_;
};

} // namespace eng
