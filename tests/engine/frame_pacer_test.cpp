// The window's frame pacing: frames start one interval apart, start to start, whatever part of it
// the frame itself took; a frame longer than the interval is followed at once.
#include <gtest/gtest.h>

#include "engine/core/FramePacer.h"

using namespace std::chrono_literals;
using eng::FramePacer;

// Time is moved by hand, with no real sleeping: the wait is added to now, then the frame's work.
// With 5 ms of work and a 16 ms interval the wait is 11 ms and the period 16; with 25 ms of work
// the wait is 0 and the period 25.
TEST(FramePacer, FramesStartOneIntervalApartOrAsSoonAsTheFrameBeforeIsDone) {
    struct Case {
        const char* name;
        FramePacer::Clock::duration work, interval, period;
    };
    const Case cases[] = {
        {"a quick frame waits out the rest", 5ms, 16ms, 16ms},
        {"a frame of the whole interval waits for nothing", 16ms, 16ms, 16ms},
        {"a slow frame is followed at once", 25ms, 16ms, 25ms},
        {"a paused game's slower interval", 5ms, 50ms, 50ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer::Clock::time_point now{};
        FramePacer pacer(now);
        for (int frame = 0; frame < 6; ++frame) {
            now += pacer.WaitBefore(now, c.interval);
            const float elapsed = pacer.Start(now);
            // The first frame has no work before it, so the slow case would measure the 16 ms
            // interval there, not its 25 ms period.
            if (frame > 0) {
                EXPECT_FLOAT_EQ(elapsed, std::chrono::duration<float>(c.period).count()) << "frame " << frame;
            }
            now += c.work;
        }
    }
}

TEST(FramePacer, TheWaitCountsFromTheStartOfTheFrameBefore) {
    FramePacer::Clock::time_point start{};
    FramePacer pacer(start);
    EXPECT_EQ(pacer.WaitBefore(start + 4ms, 16ms), 12ms);
    // 14 ms late gives zero, not a negative wait. Asking does not move the start, so Start below
    // still measures from the beginning.
    EXPECT_EQ(pacer.WaitBefore(start + 30ms, 16ms), FramePacer::Clock::duration::zero());
    EXPECT_FLOAT_EQ(pacer.Start(start + 16ms), 0.016f);
    EXPECT_EQ(pacer.WaitBefore(start + 20ms, 16ms), 12ms) << "from the new start";
}
