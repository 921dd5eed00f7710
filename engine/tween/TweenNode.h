#pragma once
// The state of one tween, sequence or scheduled call, owned by the TweenManager. Values of every
// kind are held as Vec4 (a float in x, a Vec2 in xy, ...), so one blend serves them all.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng {

class GameObject;
class Object;
class Transform;
class IFadeable;

namespace detail {

enum class NodeKind : uint8_t { Call, Position, LocalPosition, Rotation, LocalRotation, Scale, Fade, Custom, Sequence };

struct TweenNode;

// A child tween or a callback placed at a time of a sequence.
struct SequenceEntry {
    double at = 0;
    TweenNode* child = nullptr;
    std::function<void()> callback;
};

struct SequenceData {
    std::vector<SequenceEntry> entries; // by time; equal times in the order added
    double lastAppendAt = 0;
};

struct TweenNode {
    uint32_t slot = 0;
    NodeKind kind = NodeKind::Call;
    TweenNode* parent = nullptr; // the sequence that drives it

    float delay = 0;
    double duration = 0; // of one loop
    int loops = 1;       // < 0: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::QuadOut;
    RotateMode rotateMode = RotateMode::Shortest;
    bool fixedStep = false;
    bool relative = false;
    bool fromApplied = false; // a From form has set both ends already
    bool started = false;     // the delay is over and the start values are taken
    bool atEnd = false;       // rendered at its end; reset when a loop of its sequence rewinds it
    bool finished = false;    // a top-level tween that has completed
    bool killed = false;
    bool completing = false;  // jumping to its end
    double position = 0;            // local time, delay included
    long readyFrame = 0;            // frame tweens advance from this frame on
    float readyAfterFixedTime = -1; // fixed tweens advance on steps after this one

    const Object* target = nullptr;
    const GameObject* owner = nullptr; // the object whose deactivation kills the tween
    std::weak_ptr<void> life;          // of the target; empty when there is none
    bool hasTarget = false;

    int components = 0;
    Vec4 given{0}; // the end value (or offset) given at creation
    Vec4 startValue{0};
    Vec4 endValue{0};
    Transform* transform = nullptr;
    IFadeable* fadeable = nullptr;
    std::function<Vec4()> getter;
    std::function<void(const Vec4&)> setter;

    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::unique_ptr<SequenceData> sequence;

    double Span() const; // all loops, delay excluded; infinite for endless ones
    double Total() const { return delay + Span(); }
};

} // namespace detail
} // namespace eng
