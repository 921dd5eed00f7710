#pragma once
// The opening and closing of a pop-up's frame, and the shine light that turns behind some of them.
#include <functional>

namespace eng {
class Transform;
}

class PopupAnimation {
public:
    static constexpr float kFrameDuration = 0.1f;
    static constexpr float kShineTurnDuration = 5;

    // The frame's vertical scale goes from 0 to 1; a closing still under way is dropped.
    static void OpenFrame(eng::Transform* frame);
    // The frame's vertical scale goes from 1 to 0, then closed runs (at once when there is no frame).
    static void CloseFrame(eng::Transform* frame, std::function<void()> closed);

    // A full turn about the shine's own Z axis every kShineTurnDuration seconds, for ever.
    static void StartShine(eng::Transform* shine);
    // Stops the turning; with reset the shine goes back upright at once, else it stays where it is.
    static void StopShine(eng::Transform* shine, bool reset);
};
