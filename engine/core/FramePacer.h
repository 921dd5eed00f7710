#pragma once
// Frames at most at a given rate where nothing else holds them back (a swap that does not wait for
// the display). The interval runs from one frame's start to the next: a frame that took part of it
// waits only for the rest, one that took longer starts the next at once.
//
//     FramePacer pacer(Clock::now());
//     for (;;) {
//         std::this_thread::sleep_for(pacer.WaitBefore(Clock::now(), interval));
//         const float dt = pacer.Start(Clock::now()); // game time of this frame
//         ...
//     }
#include <algorithm>
#include <chrono>

namespace eng {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::time_point start) : last_(start) {}

    // How long to wait at `now` before the next frame may start.
    Clock::duration WaitBefore(Clock::time_point now, Clock::duration interval) const {
        return std::max(Clock::duration::zero(), last_ + interval - now);
    }
    // A frame starts at `start`: the seconds since the one before started.
    float Start(Clock::time_point start) {
        const float elapsed = std::chrono::duration<float>(start - last_).count();
        last_ = start;
        return elapsed;
    }

private:
    Clock::time_point last_;
};

} // namespace eng
