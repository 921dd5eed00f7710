#pragma once
// Pointer and keyboard input of the current run. The backend and the headless driver push into it
// between frames; the event system consumes the pointer queue in FramePhase::Input. Mouse and
// touch are the same single pointer. Positions are screen pixels, origin bottom-left, y up.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/StaticState.h"

namespace eng {

// Scroll is a wheel turn at the pointer's place; it neither presses nor releases.
enum class PointerEventType { Down, Move, Up, Scroll };

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    Vec2 position{0, 0};
    Vec2 scrollDelta{0, 0}; // Scroll only: wheel notches, y > 0 turned away from the user
};

class Input {
public:
    static void PushPointerDown(Vec2 position);
    static void PushPointerMove(Vec2 position);
    static void PushPointerUp(Vec2 position);
    static void PushScroll(Vec2 position, Vec2 delta);
    // Key names as the game spells them: "W", "F12", "Escape", "Space", ...
    static void PushKeyDown(std::string_view key);
    static void PushKeyUp(std::string_view key);

    // True during the first frame that runs after the key went down.
    static bool GetKeyDown(std::string_view key);
    static bool GetKey(std::string_view key);
    static Vec2 PointerPosition() { return pointerPosition_; }
    static bool PointerHeld() { return pointerHeld_; }

    // Hands the queued pointer events over in the order they arrived and empties the queue.
    static std::vector<PointerEvent> TakePointerEvents();

    static void Reset();
    // In the header, so every program that uses the class registers it, from a static library too.
    static inline StaticReset resetStatics_{&Reset};

private:
    struct KeyState {
        bool held = false;
        long downFrame = -1; // the frame in which GetKeyDown answers true
    };
    static void Push(PointerEventType type, Vec2 position);

    static inline std::vector<PointerEvent> queue_;
    static inline std::unordered_map<std::string, KeyState> keys_;
    static inline Vec2 pointerPosition_{0, 0};
    static inline bool pointerHeld_ = false;
};

} // namespace eng
