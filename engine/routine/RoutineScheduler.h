#pragma once
// Resumes the routines of one scene: those waiting for a frame, for seconds or for a condition in
// the frame's routine phase, those waiting for the fixed step right after its physics.
// Made on first use by Component::StartRoutine through scene.System<RoutineScheduler>().
// Disabling an owner or deactivating its object stops the owner's routines at once; destroying
// it stops them when it is freed at the end of the frame.
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

namespace eng {

namespace detail {
enum class WaitKind { None, Frame, Seconds, FixedStep, Until };

// One started routine: its root coroutine, the innermost coroutine it is suspended in, and what
// that one waits for.
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    long waitFrame = 0;      // frame count when the wait began
    long waitFixedStep = 0;  // fixed steps seen when the wait began
    float resumeAt = 0;      // game time, for Seconds
    std::function<bool()> until;
    bool executing = false;  // on the call stack: stopping is deferred to its next suspension
    bool stopped = false;    // ended or stopped; the coroutine frames are gone once not executing
};
} // namespace detail

class RoutineScheduler : public SceneSystem {
public:
    explicit RoutineScheduler(Scene& scene);

    // Routines started and neither ended nor stopped.
    size_t RunningCount() const { return running_; }
    // Fixed steps whose routine handler has run.
    long FixedStepCount() const { return fixedSteps_; }

private:
    friend class Component;
    friend class RoutineHandle;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(detail::RoutineTask& task);
    void StopAll(const Component* owner);

    void RunFrame();
    void RunFixedStep();
    bool FrameWaitIsOver(detail::RoutineTask& task);
    void Resume(detail::RoutineTask& task);
    void Finish(detail::RoutineTask& task);

    // In start order; stopped tasks are dropped at the end of each phase.
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;
    std::unordered_map<const Component*, int> runningPerOwner_;
    size_t running_ = 0;
    long fixedSteps_ = 0;
};

} // namespace eng
