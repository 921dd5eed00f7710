#pragma once
// Timed sequences as C++20 coroutines. A routine runs on an owner component:
//
//     eng::Routine Blink(int times) {
//         for (int i = 0; i < times; ++i) { Toggle(); co_await eng::Wait::Seconds(0.5f); }
//     }
//     eng::RoutineHandle h = StartRoutine(Blink(3));
//
// Routines take their arguments by value: the coroutine outlives the caller's locals. A member
// function of the owner may use `this`, because a component's routines stop before it is freed.
// A coroutine lambda must capture nothing: its captures die with the lambda object.
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

class Component;
class RoutineScheduler;
namespace detail {
struct RoutineTask;
}

// The coroutine type. Owns its coroutine frame; nothing runs until it is started on a component
// or awaited inside another routine, which then runs it to its end.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Hands control back to the awaiting routine, unless the whole routine was stopped.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> awaiter; // the routine that awaits this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Logs the exception and stops the routine it belongs to.
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // `co_await routine` runs it inside the awaiting routine; the awaiting one goes on in the
    // same phase in which this one ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Refers to a started routine. Default-constructed, ended or stopped: not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    void Stop();

private:
    friend class RoutineScheduler;
    friend class Component;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}
    std::weak_ptr<detail::RoutineTask> task_;
};

namespace detail {
using RoutineCoroutine = std::coroutine_handle<Routine::promise_type>;

struct FrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine h) const noexcept;
    void await_resume() const noexcept {}
};
struct SecondsAwaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine h) const noexcept;
    void await_resume() const noexcept {}
};
struct FixedStepAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine h) const noexcept;
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine h) noexcept;
    void await_resume() const noexcept {}
};
} // namespace detail

namespace Wait {
// Resumes in the routine phase of the next frame (never in the frame it was awaited in).
inline detail::FrameAwaiter Frame() { return {}; }
// Resumes in the routine phase of the first later frame at which this much game time has passed.
inline detail::SecondsAwaiter Seconds(float seconds) { return {seconds}; }
// Resumes right after the physics of the next fixed step: the current step when awaited from
// FixedUpdate, otherwise the next one to run.
inline detail::FixedStepAwaiter FixedStep() { return {}; }
// Checks the condition in the routine phase of every frame, the next frame first; resumes there
// once it holds.
inline detail::UntilAwaiter Until(std::function<bool()> condition) { return {std::move(condition)}; }
} // namespace Wait

} // namespace eng
