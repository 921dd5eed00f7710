/*
 * Runs routines from two phase handlers, each walking the tasks in start order and resuming those
 * whose wait is over. Start runs a new routine at once up to its first wait. Stopping a task that
 * is executing only marks it, and Finish destroys its frames when control is back in Resume; other
 * tasks are finished immediately. Tasks leave the list only in the sweep that ends a phase, so
 * indices hold while routines start and stop one another.
 */
#include "engine/routine/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
// Game time is a float summed frame by frame: a wait that ends exactly on a frame must not
// slip to the next one by rounding.
constexpr float kTimeTolerance = 1e-4f;
} // namespace

using detail::RoutineTask;
using detail::WaitKind;

RoutineScheduler::RoutineScheduler(Scene& scene) {
    scene.AddPhaseHandler(FramePhase::Routines, 0, [this] { RunFrame(); });
    scene.AddPhaseHandler(FramePhase::FixedStep, kFixedOrderRoutines, [this] { RunFixedStep(); });
    scene.AddDisableListener([this](Component* c) { StopAll(c); });
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.handle_ || routine.handle_.done()) {
        Log::Error("StartRoutine on '" + owner->GetGameObject()->name + "': the routine is empty");
        return {};
    }
    auto task = std::make_shared<RoutineTask>();
    task->scheduler = this;
    task->owner = owner;
    task->root = std::move(routine);
    task->leaf = task->root.handle_;
    task->root.handle_.promise().task = task.get();
    task->root.handle_.promise().awaiter = nullptr;
    // Listed and counted before the first run: a routine without waits ends inside Resume, and
    // Finish needs the owner's count to be there.
    tasks_.push_back(task);
    ++runningPerOwner_[owner];
    ++running_;
    Resume(*task);
    return RoutineHandle(task);
}

void RoutineScheduler::Stop(RoutineTask& task) {
    if (task.stopped) return;
    task.stopped = true;
    // An executing coroutine cannot have its frame destroyed under it, so Resume finishes it once
    // it suspends. The flag is set first, so a second Stop from a destructor returns early.
    if (!task.executing) Finish(task);
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Every disabled component comes through here, so those without routines skip the walk.
    if (!runningPerOwner_.contains(owner)) return;
    // By index: destroying a coroutine frame may start routines elsewhere.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.owner == owner) Stop(task);
    }
}

void RoutineScheduler::RunFrame() {
    // Routines started during this phase wait at least until the next frame.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        // Refers to the task, not to the list's element: a routine started during the walk may
        // make the vector reallocate, but the task stays where it is.
        RoutineTask& task = *tasks_[i];
        // The second test is for a condition that stops its own routine and still returns true:
        // the task is finished by then and has no leaf to resume.
        if (!task.stopped && FrameWaitIsOver(task) && !task.stopped) Resume(task);
    }
    std::erase_if(tasks_, [](const auto& task) { return task->stopped; });
}

void RoutineScheduler::RunFixedStep() {
    // Raised before the comparison: a wait noted at count 7 is over when this makes it 8. A
    // routine that waits again during this pass notes 8 and is left for the next step.
    ++fixedSteps_;
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (!task.stopped && task.wait == WaitKind::FixedStep && fixedSteps_ > task.waitFixedStep) Resume(task);
    }
    std::erase_if(tasks_, [](const auto& task) { return task->stopped; });
}

bool RoutineScheduler::FrameWaitIsOver(RoutineTask& task) {
    if (Time::frameCount <= task.waitFrame) return false;
    switch (task.wait) {
    case WaitKind::Frame: return true;
    // With resumeAt 2.5 and a summed time of 2.49995, the tolerance gives 2.50005 and the wait
    // ends in this frame.
    case WaitKind::Seconds: return Time::time + kTimeTolerance >= task.resumeAt;
    case WaitKind::Until:
        try {
            return task.until();
        } catch (const std::exception& e) {
            Log::Error("Routine on '" + task.owner->GetGameObject()->name +
                       "' stopped: its wait condition threw: " + e.what());
        } catch (...) {
            Log::Error("Routine on '" + task.owner->GetGameObject()->name +
                       "' stopped: its wait condition threw an unknown exception");
        }
        Stop(task);
        return false;
    case WaitKind::None:
    case WaitKind::FixedStep: return false;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // Cleared before running, as the coroutine sets its next wait while it runs.
    task.wait = WaitKind::None;
    task.until = nullptr;
    task.executing = true;
    task.leaf.resume();
    task.executing = false;
    // The root is tested, not the leaf: an inner routine that ends continues its awaiter within
    // the same resume.
    if (task.stopped || task.root.handle_.done()) {
        task.stopped = true;
        Finish(task);
    }
}

void RoutineScheduler::Finish(RoutineTask& task) {
    // Reached once per task, since its callers set the stopped flag and Stop ignores a stopped
    // task; a second pass would find no count for the owner or lower it wrongly.
    auto owner = runningPerOwner_.find(task.owner);
    if (--owner->second == 0) runningPerOwner_.erase(owner);
    --running_;
    // The frames go last: their destructors may stop or start other routines.
    Routine frames = std::move(task.root);
    // Cleared while the frames still exist; they are destroyed as the local goes out of scope. The
    // root's frame holds the inner routines it awaits, so the coroutine that leaf named goes with
    // it.
    task.leaf = nullptr;
}

} // namespace eng
