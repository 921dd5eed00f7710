#pragma once
// Playing with the keyboard. On the lot: the arrow keys (or Tab, Shift+Tab) move a visible
// selection from car to car — to the nearest car in that direction on the screen — and W/A/S/D
// (or Shift+arrows) drive the selected car that way along its own axis, as a swipe of the finger
// that way would: counted and refused by the same rules. Over a pop-up the same keys move the
// focus between its buttons (the focused one stands a little larger) and Enter presses it. On the
// start screen Enter starts the game, as the first tap does. Escape opens the settings pop-up as
// a pause screen: once it stands open the game's time stops (eng::Time::timeScale 0) until it is
// closed, by Escape again or its own button. The full screens (the store, the challenge screen and
// the room) take the keys as a pop-up does, never the lot under them, and Escape leaves each as
// its back button does; in the room the icons over its places are among its buttons. A button the
// keys move the focus to in a scrolling list is brought wholly into view.
//
// Runs in Update, after the pointer events of the frame; it changes nothing but the selection
// and the focus, and acts through the swipe and the buttons' own submit.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
class Transform;
} // namespace eng
class MovableController;

class KeyboardPlay : public eng::Component {
public:
    // How far the selection may turn from the asked direction, and the swipe a key stands for.
    static constexpr float kMaxTurnDegrees = 60;
    static constexpr float kSwipePixels = 120;
    // The focused button grows by this much.
    static constexpr float kFocusScale = 1.12f;
    // The pause starts once the settings pop-up's opening animation is done.
    static constexpr float kPauseAfter = 0.12f;
    // The frame drawn on the ground around the selected car stands this far out of its footprint.
    static constexpr float kMarkerMargin = 0.14f;

    // The overlay canvas whose children are the pop-ups (their buttons stand under "frame").
    eng::Transform* canvas = nullptr;
    // Four bars (+x, -x, +z, -z sides) framing the selected car; shown only while a car is selected.
    eng::GameObject* marker = nullptr;
    eng::Transform* markerBars[4] = {};

    static KeyboardPlay* instance;

    MovableController* Selected() const { return selected_.Get(); }
    // The settings pop-up was opened with Escape and stands for a pause.
    bool PauseScreen() const { return pauseScreen_; }
    eng::Button* Focused() const { return focused_.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnLot(eng::Vec2 arrow, eng::Vec2 drive, int cycle);
    void OnPopup(eng::GameObject* popup, eng::Vec2 arrow, int cycle, bool enter);
    void Select(MovableController* car);
    void Focus(eng::Button* button);
    // The button, grown by the focus, wholly in its list's view, clear of what covers the ends.
    void BringIntoView(eng::Button& button);
    void PlaceMarker();
    // The pause screen opened or closed, or the full screen on top left.
    void OnEscape();
    void FollowPauseScreen();

    eng::Handle<MovableController> selected_;
    eng::Handle<eng::Button> focused_;
    eng::Handle<eng::GameObject> focusedPopup_;
    bool pauseScreen_ = false;
};

// The topmost shown pop-up under the canvas (the last active child with an active "frame", or one
// of the full screens, the store, the challenge screen and the room, which cover the lot), or null.
eng::GameObject* TopPopup(eng::Transform* canvas);
// The buttons of a pop-up that a press would reach, in the order they stand in its tree. For the
// room: the choice window's while it is open, else the screen's own and the icons over the places.
std::vector<eng::Button*> PopupButtons(eng::GameObject* popup);
