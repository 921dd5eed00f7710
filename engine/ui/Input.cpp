#include "engine/ui/Input.h"

#include "engine/core/Time.h"

namespace eng {
void Input::Push(PointerEventType type, Vec2 position) {
    queue_.push_back({type, position});
    pointerPosition_ = position;
    if (type == PointerEventType::Down) pointerHeld_ = true;
    if (type == PointerEventType::Up) pointerHeld_ = false;
}

void Input::PushPointerDown(Vec2 position) { Push(PointerEventType::Down, position); }
void Input::PushPointerMove(Vec2 position) { Push(PointerEventType::Move, position); }
void Input::PushPointerUp(Vec2 position) { Push(PointerEventType::Up, position); }

void Input::PushScroll(Vec2 position, Vec2 delta) {
    queue_.push_back({PointerEventType::Scroll, position, delta});
    pointerPosition_ = position;
}

// Keys arrive between frames, so "down this frame" means the next frame to run. Stamping the frame
// number keeps the flag exact without a hook at the end of every frame.
void Input::PushKeyDown(std::string_view key) {
    KeyState& state = keys_[std::string(key)];
    if (!state.held) state.downFrame = Time::frameCount + 1;
    state.held = true;
}

void Input::PushKeyUp(std::string_view key) {
    auto it = keys_.find(std::string(key));
    if (it != keys_.end()) it->second.held = false;
}

bool Input::GetKeyDown(std::string_view key) {
    auto it = keys_.find(std::string(key));
    return it != keys_.end() && it->second.downFrame == Time::frameCount;
}

bool Input::GetKey(std::string_view key) {
    auto it = keys_.find(std::string(key));
    return it != keys_.end() && (it->second.held || it->second.downFrame == Time::frameCount);
}

std::vector<PointerEvent> Input::TakePointerEvents() {
    std::vector<PointerEvent> events;
    events.swap(queue_);
    return events;
}

void Input::Reset() {
    queue_.clear();
    keys_.clear();
    pointerPosition_ = {0, 0};
    pointerHeld_ = false;
}

} // namespace eng
