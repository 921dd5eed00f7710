/*
 * Passes control between nested coroutines and records what they wait for. All coroutines of one
 * started routine share a single RoutineTask: awaiting a Routine hands the task pointer inward,
 * and the inner one's end jumps back to its awaiter. The Wait awaiters resume nothing themselves;
 * they store the suspended coroutine as the task's leaf with the kind of wait, and the scheduler
 * resumes that leaf later.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    promise_type& promise = finished.promise();
    if (promise.awaiter && !promise.task->stopped) return promise.awaiter;
    // Returns control to the scheduler's resume() call. A root routine ends here, suspended at its
    // final point, which is how Resume can see that it is done.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrown only to learn its type; the exception goes no further than this function.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Routine on '" + task->owner->GetGameObject()->name + "' stopped by an exception: " + what);
    // Keeps FinalAwaiter from continuing the awaiting routine, so a throw in an inner routine ends
    // the whole chain. Resume then cleans up.
    task->stopped = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle outer) noexcept {
    detail::RoutineTask* task = outer.promise().task;
    // A routine may have stopped itself just before this co_await; the inner one is then not
    // begun.
    if (task->stopped) return std::noop_coroutine();
    handle_.promise().task = task;
    handle_.promise().awaiter = outer;
    return handle_;
}

bool RoutineHandle::IsRunning() const {
    auto task = task_.lock();
    // A stopped task can stay in the scheduler's list until the next sweep, so a successful lock
    // is not enough.
    return task && !task->stopped;
}

void RoutineHandle::Stop() {
    if (auto task = task_.lock()) task->scheduler->Stop(*task);
}

namespace detail {

void FrameAwaiter::await_suspend(RoutineCoroutine h) const noexcept {
    RoutineTask& task = *h.promise().task;
    task.leaf = h;
    task.wait = WaitKind::Frame;
    // Awaited in frame 10, it is due from frame 11 on.
    task.waitFrame = Time::frameCount;
}

void SecondsAwaiter::await_suspend(RoutineCoroutine h) const noexcept {
    RoutineTask& task = *h.promise().task;
    task.leaf = h;
    task.wait = WaitKind::Seconds;
    task.waitFrame = Time::frameCount;
    // A negative or NaN duration waits for the next frame rather than forever.
    task.resumeAt = Time::time + (seconds > 0 ? seconds : 0.0f);
}

void FixedStepAwaiter::await_suspend(RoutineCoroutine h) const noexcept {
    RoutineTask& task = *h.promise().task;
    task.leaf = h;
    task.wait = WaitKind::FixedStep;
    task.waitFixedStep = task.scheduler->FixedStepCount();
}

void UntilAwaiter::await_suspend(RoutineCoroutine h) noexcept {
    RoutineTask& task = *h.promise().task;
    task.leaf = h;
    task.wait = WaitKind::Until;
    task.waitFrame = Time::frameCount;
    // Moved out of the coroutine frame: the condition must survive the frame being destroyed
    // by its own call (a condition that stops its routine).
    task.until = std::move(condition);
}

} // namespace detail
} // namespace eng
