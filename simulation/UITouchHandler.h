#pragma once
// The game's only gameplay input: a screen-covering raycast target of the UI layer that sits behind
// every button. A press picks the car under the finger, a drag longer than the swipe threshold
// turns into one move order, a release ends the swipe. The same press starts the game on the start
// screen and moves on to the next level from the win screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/ui/EventHandlers.h"

class MovableController;

class UITouchHandler : public eng::Component,
                       public eng::IPointerDownHandler,
                       public eng::IDragHandler,
                       public eng::IPointerUpHandler {
public:
    // Drags up to this many pixels from the press are not a swipe yet.
    static constexpr float kSwipeThreshold = 50;
    static constexpr float kCarRayLength = 200;
    static constexpr float kPropRayLength = 200;

    // Presses are accepted at all; checked at press time only.
    static inline bool Enabled = false;
    // The replay button may restart the level: false until the first swipe of the level.
    static inline bool CanReplay = false;
    static void ResetStatics();
    // In the header, so every program that uses the class registers it, from a static library too.
    static inline eng::StaticReset resetStatics_{&ResetStatics};

    struct DragData {
        eng::Handle<MovableController> Movable;
        eng::Vec2 PressPosition{0, 0};
    };

    // A car is picked and its swipe is not used yet.
    bool isMouseDown = false;
    DragData dragData;

    // One swipe of `motion` screen pixels (the way the finger went) on the car, as a finger's drag
    // past the threshold makes it: the move is counted, a spent budget refuses it, otherwise the
    // car (when it is still there) is asked to drive. The keyboard drives cars through here too.
    // While a tutorial runs only its step's direction is taken, and it moves the tutorial on.
    static void Swipe(MovableController* car, eng::Vec2 motion);

    void Awake() override;
    void OnPointerDown(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;

private:
    // On the win screen: a 3D button under the finger acts as clicked (true), otherwise the coins
    // are collected and the next level comes (false). In challenge play it takes the press and
    // does nothing (true).
    static bool PressWinScreen(eng::Vec2 screenPoint);
    static MovableController* CarUnder(eng::Vec2 screenPoint);
};
