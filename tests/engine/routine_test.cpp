/*
 * Checks when routines resume, how they end and what is cleaned up afterwards. The test coroutines
 * write name@frame entries to g_log, and a test steps the world in fixed frames and compares that
 * log exactly, so both timing and order are pinned. FrameGuard objects inside many of the
 * coroutines count live frames, which reveals a leak that a stopped handle would hide. The log is
 * global, so it is cleared before a case starts. Tests that go through a list of cases make a new
 * World for each one, which restarts the frame count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
std::vector<std::string> g_log;

void Note(const std::string& what) { g_log.push_back(what + "@" + std::to_string(Time::frameCount)); }

struct Host : Component {
    // Off by default, so the hooks add entries only in the test that compares routine timing with
    // them.
    bool noteHooks = false;
    void FixedUpdate() override {
        if (noteHooks) Note("FixedUpdate");
    }
    void Update() override {
        if (noteHooks) Note("Update");
    }
    void LateUpdate() override {
        if (noteHooks) Note("LateUpdate");
    }
};

// Counts the coroutine frames alive: a frame destroyed while suspended runs its destructors.
int g_framesAlive = 0;
// Used as a local inside a coroutine body, so it counts from the moment the body runs until the
// frame is finished or destroyed.
struct FrameGuard {
    FrameGuard() { ++g_framesAlive; }
    ~FrameGuard() { --g_framesAlive; }
};

// The name is taken by value because the coroutine keeps its parameters in its own frame. A
// reference to the caller's temporary string would dangle by the first resume.
Routine Forever(std::string name) {
    FrameGuard guard;
    for (;;) {
        co_await Wait::Frame();
        Note(name);
    }
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        g_framesAlive = 0;
    }
    RoutineScheduler& Scheduler() { return world.GetScene().System<RoutineScheduler>(); }

    World world;
    // Declared after world because creating an object needs a current world, and members are built
    // in declaration order.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

Routine Sequence() {
    Note("start");
    co_await Wait::Frame();
    Note("frame");
    co_await Wait::FixedStep();
    Note("fixed");
    co_await Wait::Frame();
    Note("frame");
}

TEST_F(RoutineTest, ResumesInTheFramePhases) {
    host->noteHooks = true;
    // These two handlers mark the neighbouring phases, so the log shows that fixed waits resume
    // after physics and frame waits between Update and tweens.
    world.GetScene().AddPhaseHandler(FramePhase::FixedStep, kFixedOrderPhysics, [] { Note("physics"); });
    world.GetScene().AddPhaseHandler(FramePhase::Tweens, 0, [] { Note("tweens"); });
    RoutineHandle h = host->StartRoutine(Sequence());
    EXPECT_EQ(g_log, (std::vector<std::string>{"start@0"})) << "runs at once up to its first wait";
    // Time accumulates towards a step: 0.0167 s after frame 1 is too little, 0.0333 s after frame
    // 2 pays for one and leaves 0.0133 s, and frame 3 brings that to 0.03 s, enough for the
    // second.
    world.Frames(3, kFrame); // fixed steps of 0.02 s fall in frames 2 and 3
    const std::vector<std::string> expected = {
        "start@0",
        "Update@1", "frame@1", "tweens@1", "LateUpdate@1",
        "FixedUpdate@2", "physics@2", "fixed@2", "Update@2", "tweens@2", "LateUpdate@2",
        "FixedUpdate@3", "physics@3", "Update@3", "frame@3", "tweens@3", "LateUpdate@3",
    };
    EXPECT_EQ(g_log, expected) << "a frame wait begun in a fixed step resumes in the next frame";
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Scheduler().RunningCount(), 0u);
}

Routine NoteAfterSeconds(float seconds) {
    co_await Wait::Seconds(seconds);
    Note("done");
}

TEST(RoutineSeconds, ResumesAtTheFirstFrameTheTimeHasPassed) {
    struct Case {
        int framesBefore;
        float seconds;
        long resumeFrame;
    };
    // A wait takes at least one frame, even for zero or negative time. For 0.02 s, frame 1 is at
    // 0.0167 and frame 2 at 0.0333, so it resumes in 2. After 10 frames, 0.5 s is 30 more, giving
    // 40. The waits of 0.05, 0.5 and 1 s end right on a frame, so a rounding error must not push
    // them one later.
    const Case cases[] = {{0, 0.0f, 1}, {0, 0.02f, 2}, {0, 0.05f, 3}, {0, 1.0f, 60}, {10, 0.5f, 40}, {0, -1.0f, 1}};
    for (const Case& c : cases) {
        World world;
        g_log.clear();
        Host* host = GameObject::Create("host")->AddComponent<Host>();
        world.Frames(c.framesBefore, kFrame);
        (void)host->StartRoutine(NoteAfterSeconds(c.seconds));
        world.Frames(70, kFrame);
        EXPECT_EQ(g_log, (std::vector<std::string>{"done@" + std::to_string(c.resumeFrame)}))
            << c.seconds << " s after frame " << c.framesBefore;
    }
}

Routine Inner(int frames) {
    FrameGuard guard;
    Note("inner start");
    for (int i = 0; i < frames; ++i) co_await Wait::Frame();
    Note("inner end");
}

Routine Outer() {
    Note("outer");
    co_await Inner(2);
    Note("outer back");
    co_await Inner(0);
    Note("outer again");
    co_await Wait::Frame();
    Note("outer end");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    (void)host->StartRoutine(Outer());
    world.Frames(4, kFrame);
    // Awaiting costs no frame of its own. Inner(2) starts in frame 0 and ends in frame 2, its
    // parent goes on in that same frame, and Inner(0) starts and ends there too. Only the explicit
    // wait moves on to frame 3.
    const std::vector<std::string> expected = {
        "outer@0",      "inner start@0", "inner end@2", "outer back@2",
        "inner start@2", "inner end@2",  "outer again@2", "outer end@3",
    };
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(g_framesAlive, 0);
}

bool g_flag = false;
int g_checks = 0;

Routine NoteWhenFlagged() {
    co_await Wait::Until([] {
        ++g_checks;
        return g_flag;
    });
    Note("flagged");
}

TEST_F(RoutineTest, UntilChecksOncePerFrameFromTheNextFrame) {
    g_flag = true;
    g_checks = 0;
    (void)host->StartRoutine(NoteWhenFlagged());
    EXPECT_EQ(g_checks, 0);
    world.Frame(kFrame);
    EXPECT_EQ(g_log, (std::vector<std::string>{"flagged@1"}));

    // The second routine starts after frame 1, so three false checks fall in frames 2 to 4. The
    // flag then turns true and frame 5 resumes it.
    g_flag = false;
    g_checks = 0;
    (void)host->StartRoutine(NoteWhenFlagged());
    world.Frames(3, kFrame);
    EXPECT_EQ(g_checks, 3);
    g_flag = true;
    world.Frames(2, kFrame);
    EXPECT_EQ(g_log, (std::vector<std::string>{"flagged@1", "flagged@5"}));
}

// Takes a pointer because the other handle is still empty when this routine starts. It is read
// after the first wait, when the caller has filled it.
Routine StopOther(RoutineHandle* other) {
    co_await Wait::Frame();
    other->Stop();
    Note("stopped other");
}

Routine WaitForever() {
    FrameGuard guard;
    co_await Wait::Until([] { return false; });
}

Routine NestedForever() {
    FrameGuard guard;
    co_await WaitForever();
}

TEST_F(RoutineTest, StopByHandle) {
    EXPECT_FALSE(RoutineHandle().IsRunning());

    RoutineHandle nested = host->StartRoutine(NestedForever());
    EXPECT_EQ(g_framesAlive, 2);
    nested.Stop();
    EXPECT_FALSE(nested.IsRunning());
    EXPECT_EQ(g_framesAlive, 0) << "the awaited routine goes with its parent";

    // The second routine is due in the same pass as the first, which stops it.
    RoutineHandle second;
    // Start order matters: first resumes earlier in frame 1 and stops second before its turn.
    // Otherwise the log would also hold second@1.
    RoutineHandle first = host->StartRoutine(StopOther(&second));
    second = host->StartRoutine(Forever("second"));
    world.Frames(2, kFrame);
    EXPECT_EQ(g_log, (std::vector<std::string>{"stopped other@1"}));
    EXPECT_FALSE(second.IsRunning());

    // A condition that stops its own routine while the scheduler is checking it.
    RoutineHandle self;
    // The handle's address is passed as a parameter, not captured. A lambda's captures live in the
    // lambda object, which is gone after this statement, while parameters are kept in the
    // coroutine frame. The condition returns true after stopping, so a scheduler that looked only
    // at the result would resume a stopped routine.
    self = host->StartRoutine([](RoutineHandle* h) -> Routine {
        co_await Wait::Until([h] {
            h->Stop();
            return true;
        });
        Note("resumed after stop");
    }(&self));
    world.Frame(kFrame);
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(g_log.size(), 1u);
    EXPECT_EQ(Scheduler().RunningCount(), 0u);
    EXPECT_EQ(g_framesAlive, 0);
}

TEST_F(RoutineTest, StopAllStopsOnlyThatOwner) {
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    RoutineHandle a = host->StartRoutine(Forever("a"));
    RoutineHandle b = host->StartRoutine(Forever("b"));
    RoutineHandle c = other->StartRoutine(Forever("c"));
    other->StopRoutine(a);
    EXPECT_TRUE(a.IsRunning()) << "a component stops only its own routines";
    // Both routines of host are stopped before their first resume, so frame 1 logs the other
    // owner's entry alone.
    host->StopAllRoutines();
    world.Frame(kFrame);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(g_log, (std::vector<std::string>{"c@1"}));
    other->StopRoutine(c);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(g_framesAlive, 0);
}

TEST(RoutineOwner, OwnerLeavingStopsItsRoutines) {
    struct Case {
        const char* name;
        std::function<void(GameObject* parent, Host* host)> leave;
        std::vector<std::string> ticks; // destruction waits for the end of the frame
    };
    const Case cases[] = {
        {"disable the component", [](GameObject*, Host* h) { h->SetEnabled(false); }, {"tick@1"}},
        {"deactivate its object", [](GameObject*, Host* h) { h->GetGameObject()->SetActive(false); }, {"tick@1"}},
        {"deactivate the parent", [](GameObject* p, Host*) { p->SetActive(false); }, {"tick@1"}},
        {"destroy its object", [](GameObject*, Host* h) { GameObject::Destroy(h->GetGameObject()); },
         {"tick@1", "tick@2"}},
        {"destroy the parent", [](GameObject* p, Host*) { GameObject::Destroy(p); }, {"tick@1", "tick@2"}},
        {"destroy the component", [](GameObject*, Host* h) { GameObject::Destroy(h); }, {"tick@1", "tick@2"}},
    };
    for (const Case& c : cases) {
        World world;
        g_log.clear();
        g_framesAlive = 0;
        GameObject* parent = GameObject::Create("parent");
        Host* host = GameObject::Create("host", parent)->AddComponent<Host>();
        RoutineHandle h = host->StartRoutine(Forever("tick"));
        world.Frame(kFrame);
        // Frame 1 has ticked by now. Disabling and deactivating stop the routine at once, leaving
        // tick@1, while a destroyed owner still runs through frame 2. The second frame after this
        // shows that nothing follows. The handle can still be asked once its owner is gone, but
        // host and parent must not be used then.
        c.leave(parent, host);
        world.Frames(2, kFrame);
        EXPECT_FALSE(h.IsRunning()) << c.name;
        EXPECT_EQ(g_framesAlive, 0) << c.name;
        EXPECT_EQ(g_log, c.ticks) << c.name;
        EXPECT_EQ(world.GetScene().System<RoutineScheduler>().RunningCount(), 0u) << c.name;
    }
}

TEST_F(RoutineTest, RefusedOnAnInactiveOwnerOrWithoutARoutine) {
    host->SetEnabled(false);
    RoutineHandle h = host->StartRoutine(Forever("never"));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(Log::Contains("StartRoutine on 'host': the component is not active and enabled"));
    host->SetEnabled(true);
    world.Frame(kFrame);
    EXPECT_TRUE(g_log.empty()) << "a refused routine does not start later";
    EXPECT_EQ(g_framesAlive, 0);

    // A default-made Routine has no coroutine behind it, so it is refused with a message of its
    // own although the owner is active.
    EXPECT_FALSE(host->StartRoutine(Routine()).IsRunning());
    EXPECT_TRUE(Log::Contains("StartRoutine on 'host': the routine is empty"));
}

enum class SelfStop { ByHandle, StopAll, DisableOwner, DeactivateObject };

Routine StopsItself(Host* owner, RoutineHandle* self, SelfStop how) {
    FrameGuard guard;
    // StartRoutine runs the body up to here before it returns, so the handle behind self is not
    // assigned yet. Waiting one frame first makes it valid for the switch.
    co_await Wait::Frame();
    switch (how) {
    case SelfStop::ByHandle: self->Stop(); break;
    case SelfStop::StopAll: owner->StopAllRoutines(); break;
    case SelfStop::DisableOwner: owner->SetEnabled(false); break;
    case SelfStop::DeactivateObject: owner->GetGameObject()->SetActive(false); break;
    }
    // A running coroutine cannot be destroyed under itself, so a stop from inside takes effect at
    // the next wait. This entry is written in frame 1 and the one after the wait is not.
    Note("goes on to its next wait");
    co_await Wait::Frame();
    Note("never");
}

TEST(RoutineSelfStop, EndsAtItsNextWait) {
    for (SelfStop how : {SelfStop::ByHandle, SelfStop::StopAll, SelfStop::DisableOwner, SelfStop::DeactivateObject}) {
        World world;
        g_log.clear();
        g_framesAlive = 0;
        Host* host = GameObject::Create("host")->AddComponent<Host>();
        RoutineHandle self;
        self = host->StartRoutine(StopsItself(host, &self, how));
        world.Frames(3, kFrame);
        EXPECT_EQ(g_log, (std::vector<std::string>{"goes on to its next wait@1"})) << static_cast<int>(how);
        EXPECT_FALSE(self.IsRunning());
        EXPECT_EQ(g_framesAlive, 0);
    }
}

Routine Throws(int framesFirst) {
    FrameGuard guard;
    // With 0 the exception is thrown while StartRoutine is still running, with 1 during a later
    // resume. The co_await in the loop makes this a coroutine in both cases.
    for (int i = 0; i < framesFirst; ++i) co_await Wait::Frame();
    throw std::runtime_error("boom");
}

Routine AwaitsThrowing() {
    FrameGuard guard;
    co_await Throws(1);
    Note("after the throw");
}

TEST_F(RoutineTest, AnExceptionLogsAndStopsThatRoutineOnly) {
    const std::string error = "Routine on 'host' stopped by an exception: boom";
    RoutineHandle bystander = host->StartRoutine(Forever("bystander"));
    RoutineHandle atStart = host->StartRoutine(Throws(0));
    EXPECT_FALSE(atStart.IsRunning());
    EXPECT_TRUE(Log::Contains(error));

    // Both throwing routines give the same message. Without clearing, the one from atStart would
    // satisfy the later check for the nested routine.
    Log::Clear();
    RoutineHandle nested = host->StartRoutine(AwaitsThrowing());
    RoutineHandle condition = host->StartRoutine([]() -> Routine {
        co_await Wait::Until([]() -> bool { throw std::runtime_error("bad condition"); });
    }());
    world.Frames(2, kFrame);
    EXPECT_FALSE(nested.IsRunning());
    EXPECT_FALSE(condition.IsRunning());
    EXPECT_TRUE(Log::Contains(error));
    EXPECT_TRUE(Log::Contains("Routine on 'host' stopped: its wait condition threw: bad condition"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"bystander@1", "bystander@2"}));
    EXPECT_TRUE(bystander.IsRunning());
    EXPECT_EQ(Scheduler().RunningCount(), 1u);
    bystander.Stop();
    EXPECT_EQ(g_framesAlive, 0);
}

} // namespace
