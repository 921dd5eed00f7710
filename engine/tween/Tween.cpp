/*
 * Forwards the calls made on a handle to the node it refers to. Methods ask Node() first and do
 * nothing when the tween has ended; plain options are written straight into the node, while work
 * on values, counts or the timeline goes through the manager. Setters return the handle itself, so
 * a chain of calls goes on even after the tween has ended.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace eng {

// The life token is tested before manager_ is followed, since a handle can outlive the manager.
// Slot and generation must both match, so an old handle does not reach a newer tween in a reused
// slot. The pointer is fetched for each call and not kept, because the manager frees nodes.
detail::TweenNode* Tween::Node() const {
    if (!manager_ || managerLife_.expired()) return nullptr;
    return manager_->Find(slot_, generation_);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* n = Node()) n->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* n = Node()) n->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* n = Node()) {
        // A count set here is stored as -1 or as at least 1: -5 becomes -1, and 0 becomes 1.
        n->loops = loops < 0 ? -1 : std::max(1, loops);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* n = Node()) n->relative = relative;
    return *this;
}

Tween& Tween::From() {
    if (auto* n = Node()) {
        if (n->components == 0)
            Log::Error("Tween.From: a sequence or a call has no value to start from");
        else
            manager_->ApplyFrom(*n, nullptr);
    }
    return *this;
}

Tween& Tween::FromValue(const Vec4& value, int components) {
    if (auto* n = Node()) {
        if (n->components != components)
            Log::Error("Tween.From: a value of " + std::to_string(components) + " components for a tween of " +
                       std::to_string(n->components));
        else
            manager_->ApplyFrom(*n, &value);
    }
    return *this;
}

Tween& Tween::From(float value) { return FromValue(Vec4(value, 0, 0, 0), 1); }
Tween& Tween::From(const Vec2& value) { return FromValue(Vec4(value, 0, 0), 2); }
Tween& Tween::From(const Vec3& value) { return FromValue(Vec4(value, 0), 3); }
Tween& Tween::From(const Color& value) { return FromValue(Vec4(value.r, value.g, value.b, value.a), 4); }

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* n = Node()) n->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* n = Node()) n->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::SetFixedUpdate(bool fixed) {
    // The manager counts fixed-step nodes and skips its fixed pass when there are none, so the
    // flag must change together with that count.
    if (auto* n = Node()) manager_->SetFixedStep(*n, fixed);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* n = Node()) manager_->KillNode(*n, complete);
}

void Tween::Complete() {
    if (auto* n = Node()) manager_->CompleteNode(*n);
}

bool Tween::IsActive() const { return Node() != nullptr; }

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* n = Node()) manager_->Place(*n, tween, TweenManager::Placement::Append, 0);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* n = Node()) manager_->Place(*n, tween, TweenManager::Placement::Join, 0);
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (auto* n = Node()) manager_->Place(*n, tween, TweenManager::Placement::Insert, time);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* n = Node()) manager_->AppendInterval(*n, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* n = Node()) manager_->PlaceCallback(*n, std::move(callback), n->duration);
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    // Clamped here because PlaceCallback takes the time as given; the playhead starts at 0 and
    // would not pass a callback placed before it.
    if (auto* n = Node()) manager_->PlaceCallback(*n, std::move(callback), std::max(0.0f, time));
    return *this;
}

float Sequence::Duration() const {
    auto* n = Node();
    return n ? static_cast<float>(n->duration) : 0.0f;
}

} // namespace eng
