#pragma once
// Handles to tweens, sequences and scheduled calls. A handle is a cheap copyable reference: once
// its tween has ended (completed, killed, or dropped because its target is gone) every call on it
// does nothing and IsActive() is false. Options are meant to be set right after creation, before
// the tween first advances; values are read from the target when the tween starts (after its
// delay), except for From forms, which set the start at once.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace eng {

class TweenManager;
namespace detail {
struct TweenNode;
}

enum class LoopType {
    Restart, // every loop plays from the start again
    Yoyo,    // every other loop plays backwards
};

enum class RotateMode {
    Shortest, // each euler angle takes the shorter way round: 350 to 0 turns by +10
    RawEuler, // the euler values are blended as written: 0 to 360 is one full turn
};

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops < 0 plays for ever; 0 and 1 both play once. A yoyo with two loops ends where it began.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value becomes an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    // Plays from the value given at creation to the current one; the start is applied now.
    // With SetRelative called before, the start is the current value plus that value.
    Tween& From();
    // Plays from this value to the end value given at creation; the start is applied now.
    // The value must have as many components as the tween's own.
    Tween& From(float value);
    Tween& From(const Vec2& value);
    Tween& From(const Vec3& value);
    Tween& From(const Color& value);
    Tween& OnComplete(std::function<void()> callback);
    // Called after every step of the tween's value.
    Tween& OnUpdate(std::function<void()> callback);
    // Advances on the fixed step by Time::fixedDeltaTime instead of once per frame.
    Tween& SetFixedUpdate(bool fixed = true);

    // With complete, jumps to the end first (the end of the current loop for endless ones) and
    // runs the completion callback. Safe from any callback, the tween's own included.
    void Kill(bool complete = false);
    void Complete();
    bool IsActive() const;

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, uint32_t slot, uint32_t generation, std::weak_ptr<void> managerLife)
        : manager_(manager), managerLife_(std::move(managerLife)), slot_(slot), generation_(generation) {}
    detail::TweenNode* Node() const;
    Tween& FromValue(const Vec4& value, int components);

    TweenManager* manager_ = nullptr;
    std::weak_ptr<void> managerLife_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks, itself a tween: it has loops, a delay, callbacks, and can be
// placed in another sequence. Its ease (Linear unless set) reshapes the timeline as a whole.
// A tween placed in a sequence is driven by it alone; add tweens before the sequence starts.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the sequence so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the tween appended last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& OnComplete(std::function<void()> callback) { Tween::OnComplete(std::move(callback)); return *this; }
    Sequence& OnUpdate(std::function<void()> callback) { Tween::OnUpdate(std::move(callback)); return *this; }
    Sequence& SetFixedUpdate(bool fixed = true) { Tween::SetFixedUpdate(fixed); return *this; }

    // Total length of one loop, in seconds.
    float Duration() const;

private:
    friend class TweenManager;
    explicit Sequence(const Tween& tween) : Tween(tween) {}
};

} // namespace eng
