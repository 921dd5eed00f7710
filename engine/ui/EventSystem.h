#pragma once
// The user-interface event system of a scene. In FramePhase::Input it lays out every canvas, then
// takes the queued pointer events of Input and sends each to the topmost raycast target under the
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
    // Lays out every canvas, so that transforms of UI objects show their anchored places.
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
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    void Scroll(Vec2 position, Vec2 delta);

    Scene& scene_;
    std::vector<Canvas*> canvases_;
    bool pressed_ = false;
    Handle<GameObject> pressTarget_;
    Handle<GameObject> dragTarget_;
    Handle<GameObject> upTarget_;
    Handle<GameObject> clickTarget_;
    PointerEventData data_;
};

} // namespace eng
