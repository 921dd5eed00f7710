#pragma once
// What a component implements to receive pointer events from the event system. The event goes to
// the nearest object, from the one hit upwards through its parents, that has a live component
// implementing the interface; drag and release go where the press went.
#include "engine/core/Math.h"

namespace eng {

class Camera;
class GameObject;

struct PointerEventData {
    Vec2 position{0, 0};      // screen pixels of this event
    Vec2 pressPosition{0, 0}; // screen pixels of the press
    Vec2 delta{0, 0};         // movement since the previous event of this press
    GameObject* pressTarget = nullptr; // the object the press hit (the raycast target itself)
    Camera* eventCamera = nullptr;     // camera of the world-space canvas hit; null for overlay
    bool dragging = false;
    // A handler that takes the press for itself (a list dragged by it) clears this: the release
    // then clicks nothing.
    bool eligibleForClick = true;
    Vec2 scrollDelta{0, 0}; // a wheel turn: notches, y > 0 turned away from the user
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Press and release on the same handler.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Before the first drag of a press.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

// Every pointer move while pressed.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

// At the release of a press that dragged.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// A wheel turn over the object, whether or not a press is held.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

// Sent by code (EventSystem::Submit), not by the pointer: a 3D button acting as pressed.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

} // namespace eng
