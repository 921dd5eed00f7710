/*
 * Advances tweens and sequences on two clocks, the frame and the fixed step. Nodes live in
 * numbered slots, and roots_ lists those to step in order of creation. A pass sends a ready root
 * through Step to Render, which starts it after its delay, writes its value or plays a sequence's
 * children through the same Render, then runs its callbacks. Stopping a node only sets a flag; the
 * sweep in Pass is what frees it, so node pointers stay valid while callbacks run. A placed child
 * is driven by its sequence and freed with it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Fadeable.h"

namespace eng {

using detail::NodeKind;
using detail::SequenceEntry;
using detail::TweenNode;

namespace {

// Game time is a float summed frame by frame: a tween that ends exactly on a frame must not slip
// to the next one by rounding.
constexpr double kTimeTolerance = 1e-4;

bool TargetGone(const TweenNode& n) { return n.hasTarget && n.life.expired(); }

// Stopped by a kill of itself or of a sequence around it.
bool Halted(const TweenNode& n) {
    // A sequence's flags are not copied to its children; walking up the parents lets a child see
    // at once that a sequence around it has stopped.
    for (const TweenNode* p = &n; p; p = p->parent)
        if (p->killed || p->finished) return true;
    return false;
}

const GameObject* OwnerOf(const Object* target) {
    if (auto* object = dynamic_cast<const GameObject*>(target)) return object;
    if (auto* component = dynamic_cast<const Component*>(target)) return component->GetGameObject();
    return nullptr;
}

Vec4 Read(const TweenNode& n) {
    switch (n.kind) {
    case NodeKind::Position: return Vec4(n.transform->Position(), 0);
    case NodeKind::LocalPosition: return Vec4(n.transform->LocalPosition(), 0);
    case NodeKind::Rotation: return Vec4(n.transform->EulerAngles(), 0);
    case NodeKind::LocalRotation: return Vec4(n.transform->LocalEulerAngles(), 0);
    case NodeKind::Scale: return Vec4(n.transform->LocalScale(), 0);
    case NodeKind::Fade: return Vec4(n.fadeable->GetAlpha(), 0, 0, 0);
    case NodeKind::Custom: return n.getter();
    case NodeKind::Call:
    case NodeKind::Sequence: break;
    }
    return Vec4(0);
}

void Write(TweenNode& n, const Vec4& v) {
    switch (n.kind) {
    case NodeKind::Position: n.transform->SetPosition(Vec3(v)); break;
    case NodeKind::LocalPosition: n.transform->SetLocalPosition(Vec3(v)); break;
    case NodeKind::Rotation: n.transform->SetEulerAngles(Vec3(v)); break;
    case NodeKind::LocalRotation: n.transform->SetLocalEulerAngles(Vec3(v)); break;
    case NodeKind::Scale: n.transform->SetLocalScale(Vec3(v)); break;
    case NodeKind::Fade: n.fadeable->SetAlpha(v.x); break;
    case NodeKind::Custom: n.setter(v); break;
    case NodeKind::Call:
    case NodeKind::Sequence: break;
    }
}

// Rotations that take the short way move each angle by at most half a turn.
void TakeShortestTurn(TweenNode& n) {
    bool rotation = n.kind == NodeKind::Rotation || n.kind == NodeKind::LocalRotation;
    if (!rotation || n.rotateMode != RotateMode::Shortest || n.relative) return;
    // fmod brings the difference inside one turn, then the longer way is folded into the shorter.
    // From 350 to 0 the difference is -350, which becomes +10, so the end is stored as 360 and the
    // blend runs from 350 to 360. Relative turns have returned above, so an offset of 720 stays
    // two full turns.
    for (int i = 0; i < 3; ++i) {
        float delta = std::fmod(n.endValue[i] - n.startValue[i], 360.0f);
        if (delta > 180) delta -= 360;
        if (delta < -180) delta += 360;
        n.endValue[i] = n.startValue[i] + delta;
    }
}

void Begin(TweenNode& n) {
    n.started = true;
    // After a From form both ends are already set, and reading again would replace the chosen
    // start with whatever the target holds now. Sequences and calls have no value to read.
    if (n.fromApplied || n.components == 0) return;
    n.startValue = Read(n);
    n.endValue = n.relative ? n.startValue + n.given : n.given;
    TakeShortestTurn(n);
}

// The ends are returned exactly, so a finished tween sits on its end value.
Vec4 Blend(const TweenNode& n, double fraction) {
    if (fraction <= 0) return n.startValue;
    if (fraction >= 1) return n.endValue;
    return n.startValue + (n.endValue - n.startValue) * EaseValue(n.ease, static_cast<float>(fraction));
}

long LoopOf(const TweenNode& n, double p) {
    // At the span the index stays on the last loop: duration 2 with 3 loops gives loop 2 at p = 4,
    // and still 2, not 3, at p = 6. Callers rule out a zero duration before asking, since p could
    // not be divided by it.
    if (p >= n.Span()) return n.loops - 1;
    return static_cast<long>(std::floor(p / n.duration));
}

bool Backwards(const TweenNode& n, long loop) { return n.loopType == LoopType::Yoyo && loop % 2 != 0; }

// With duration 2 and two yoyo loops, p = 2.5 is loop 1 at fraction 0.25, played backwards as
// 0.75. At p = 4 the fraction is pinned to 1 and turned into 0, so the tween rests on its start
// value.
Vec4 ValueAt(const TweenNode& n, double p) {
    if (n.duration <= 0) return n.endValue;
    long loop = LoopOf(n, p);
    double fraction = p >= n.Span() ? 1.0 : p / n.duration - static_cast<double>(loop);
    if (Backwards(n, loop)) fraction = 1 - fraction;
    return Blend(n, fraction);
}

// A sequence's ease reshapes the time within one loop.
double Warp(const TweenNode& n, double local) {
    // QuadIn on a 4 second loop maps local time 2 to 4 * 0.25 = 1. The ends of the loop bypass the
    // ease, so entries placed there are reached exactly.
    if (n.ease == Ease::Linear || local <= 0 || local >= n.duration) return local;
    return n.duration * EaseValue(n.ease, static_cast<float>(local / n.duration));
}

} // namespace

double TweenNode::Span() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : loops * duration;
}

TweenManager::TweenManager(Scene& scene) : life_(std::make_shared<char>(0)) {
    scene.AddPhaseHandler(FramePhase::Tweens, 0, [this] { Pass(false); });
    scene.AddPhaseHandler(FramePhase::FixedStep, kFixedOrderTweens, [this] { Pass(true); });
    scene.AddDeactivateListener([this](GameObject* object) { KillOwnedBy(object); });
}

TweenManager::~TweenManager() = default;

Tween TweenManager::Add(std::unique_ptr<TweenNode> node) {
    TweenNode* n = node.get();
    if (n->target) {
        n->hasTarget = true;
        n->life = n->target->LifeToken();
        n->owner = OwnerOf(n->target);
        if (n->owner) ++ownerCounts_[n->owner];
    }
    // The first advance waits for the next frame, or for a fixed step later than now. Both marks
    // are set because SetFixedStep may change the clock after creation.
    n->readyFrame = Time::frameCount + 1;
    n->readyAfterFixedTime = Time::fixedTime;
    uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    n->slot = slot;
    slots_[slot].node = std::move(node);
    if (n->fixedStep) ++fixedNodes_;
    roots_.push_back(Ref{slot, slots_[slot].generation});
    return Tween(this, slot, slots_[slot].generation, life_);
}

Sequence TweenManager::CreateSequence(const Object* target) {
    auto node = std::make_unique<TweenNode>();
    node->kind = NodeKind::Sequence;
    node->ease = Ease::Linear;
    node->target = target;
    node->sequence = std::make_unique<detail::SequenceData>();
    return Sequence(Add(std::move(node)));
}

TweenNode* TweenManager::Find(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    if (!s.node || s.generation != generation || Halted(*s.node) || TargetGone(*s.node)) return nullptr;
    return s.node.get();
}

void TweenManager::ApplyFrom(TweenNode& n, const Vec4* value) {
    if (n.started) {
        Log::Error("Tween.From: the tween has started already");
        return;
    }
    // With the target at 5 and 8 given, plain From runs 8 to 5, or 13 to 5 when relative; From
    // with the value 2 runs 2 to 8, or 2 to 13 when relative. The read has to come before the
    // write below, which replaces the current value.
    Vec4 current = Read(n);
    if (value) {
        n.startValue = *value;
        n.endValue = n.relative ? current + n.given : n.given;
    } else {
        n.startValue = n.relative ? current + n.given : n.given;
        n.endValue = current;
    }
    TakeShortestTurn(n);
    n.fromApplied = true;
    Write(n, n.startValue);
}

void TweenManager::KillNode(TweenNode& n, bool complete) {
    // A child asked to complete is killed instead: it stays at its present value while its
    // sequence plays on.
    if (complete && !n.parent)
        CompleteNode(n);
    else
        n.killed = true;
}

void TweenManager::CompleteNode(TweenNode& n) {
    if (n.parent) {
        Log::Warning("Tween.Complete: a tween inside a sequence is completed by its sequence");
        return;
    }
    CompleteNow(n);
}

// A sequence still waiting out its delay has not started and can grow. One with a parent is
// refused because the parent took its length when it was placed; this also keeps two sequences
// from containing each other.
bool TweenManager::CanChange(const TweenNode& seq) const {
    if (seq.started) {
        Log::Error("Sequence: add to a sequence before it starts");
        return false;
    }
    if (seq.parent) {
        Log::Error("Sequence: a sequence placed in another can no longer change");
        return false;
    }
    return true;
}

void TweenManager::Place(TweenNode& seq, const Tween& tween, Placement where, double time) {
    TweenNode* child = tween.manager_ == this ? tween.Node() : nullptr;
    if (!child) {
        Log::Error("Sequence: the tween to add has ended or belongs to another scene");
        return;
    }
    if (!CanChange(seq)) return;
    if (child == &seq || child->parent) {
        Log::Error("Sequence: the tween is already in a sequence");
        return;
    }
    if (child->started) {
        Log::Error("Sequence: the tween to add has started already");
        return;
    }
    if (child->loops < 0) {
        Log::Warning("Sequence: a tween inside a sequence cannot loop for ever; it plays once");
        child->loops = 1;
    }
    // Join reuses the start of the last appended tween: after a 2 second tween appended at 0 and
    // an interval of 1, Join places at 0 and Append at 3.
    double at = where == Placement::Append ? seq.duration
                : where == Placement::Join ? seq.sequence->lastAppendAt
                                           : std::max(0.0, time);
    if (where == Placement::Append) seq.sequence->lastAppendAt = at;
    // Setting the parent hands the child over: Pass drops it from roots_, and any time it spent
    // waiting as a root is forgotten.
    child->parent = &seq;
    child->position = 0;
    auto& entries = seq.sequence->entries;
    // upper_bound puts the entry after others with the same time, so equal times keep the order in
    // which they were placed.
    auto it = std::upper_bound(entries.begin(), entries.end(), at,
                               [](double t, const SequenceEntry& e) { return t < e.at; });
    entries.insert(it, SequenceEntry{at, child, {}});
    // The child's length is taken once, here, so its delay and loops have to be set before it is
    // placed.
    seq.duration = std::max(seq.duration, at + child->Total());
}

void TweenManager::PlaceCallback(TweenNode& seq, std::function<void()> callback, double at) {
    if (!CanChange(seq) || !callback) return;
    auto& entries = seq.sequence->entries;
    auto it = std::upper_bound(entries.begin(), entries.end(), at,
                               [](double t, const SequenceEntry& e) { return t < e.at; });
    entries.insert(it, SequenceEntry{at, nullptr, std::move(callback)});
    seq.duration = std::max(seq.duration, at);
}

void TweenManager::AppendInterval(TweenNode& seq, double seconds) {
    if (CanChange(seq)) seq.duration += std::max(0.0, seconds);
}

void TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return;
    const GameObject* owner = OwnerOf(target);
    if (owner && !ownerCounts_.contains(owner)) return;
    // Matches first: completion callbacks may start new tweens on the same target, which stay.
    std::vector<TweenNode*> matches;
    for (const Slot& s : slots_)
        if (s.node && s.node->target == target && !Halted(*s.node)) matches.push_back(s.node.get());
    for (TweenNode* n : matches)
        if (!Halted(*n)) KillNode(*n, complete);
}

void TweenManager::KillAll(bool complete) {
    // Children are left out, as stopping the root halts them. The roots are collected first
    // because completion callbacks can add slots, which must not happen while slots_ is being
    // walked.
    std::vector<TweenNode*> roots;
    for (const Slot& s : slots_)
        if (s.node && !s.node->parent && !Halted(*s.node)) roots.push_back(s.node.get());
    for (TweenNode* n : roots)
        if (!Halted(*n)) KillNode(*n, complete);
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (Ref ref : roots_)
        if (const TweenNode* n = Live(ref); n && !n->parent && !Halted(*n) && !TargetGone(*n)) ++count;
    return count;
}

void TweenManager::KillOwnedBy(const GameObject* object) {
    if (!ownerCounts_.contains(object)) return;
    for (const Slot& s : slots_)
        if (s.node && s.node->owner == object) s.node->killed = true;
}

// roots_ can still hold a child that was freed along with its sequence; the raised generation
// makes such an entry read as null, even when the slot is in use again.
TweenNode* TweenManager::Live(Ref ref) const {
    const Slot& s = slots_[ref.slot];
    return s.generation == ref.generation ? s.node.get() : nullptr;
}

void TweenManager::SetFixedStep(TweenNode& n, bool fixed) {
    if (n.fixedStep == fixed) return;
    n.fixedStep = fixed;
    fixedNodes_ += fixed ? 1 : -1;
}

// Steps the tweens of one clock and sweeps the list in the same walk: the ended ones are freed
// (their sequence parts with them), those now in a sequence leave it.
void TweenManager::Pass(bool fixed) {
    if (fixed && fixedNodes_ == 0) return;
    const double dt = fixed ? Time::fixedDeltaTime : Time::deltaTime;
    // By index and up to the count at the start: callbacks add tweens, which wait for the next pass.
    const size_t count = roots_.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        const Ref ref = roots_[i];
        TweenNode* n = Live(ref);
        if (!n || n->parent) continue;
        if (n->fixedStep == fixed && !Halted(*n)) {
            bool ready = fixed ? Time::fixedTime > n->readyAfterFixedTime : Time::frameCount >= n->readyFrame;
            if (ready) Step(*n, dt);
        }
        if (n->killed || n->finished)
            Free(n);
        else
            roots_[kept++] = ref;
    }
    // Entries from count onwards were added by callbacks during the walk; they stay in the list,
    // behind the survivors.
    roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(kept), roots_.begin() + static_cast<std::ptrdiff_t>(count));
}

void TweenManager::Step(TweenNode& n, double dt) {
    if (TargetGone(n)) {
        n.killed = true;
        return;
    }
    double to = n.position + dt;
    // Within 0.0001 of the end, time snaps to it: a 1 second tween without delay that reaches
    // 0.99995 completes on this step.
    if (to + kTimeTolerance >= n.Total()) to = n.Total();
    Render(n, to);
    if (n.atEnd) n.finished = true;
}

// Also from inside the tween's own callbacks: the step that was running sees it finished and stops.
void TweenManager::CompleteNow(TweenNode& n) {
    if (n.completing) return; // asked again by a callback of this very jump
    n.completing = true;
    if (TargetGone(n)) {
        n.killed = true;
        return;
    }
    double to = n.Total();
    if (std::isinf(to)) { // an endless tween ends with the loop it is in
        double played = std::max(0.0, n.position - n.delay);
        to = n.delay + (n.duration > 0 ? (std::floor(played / n.duration) + 1) * n.duration : 0);
    }
    Render(n, to);
    if (n.killed) return;
    // Render does not mark an endless tween as being at its end, because its span is infinite, so
    // the completion callback is run here. A finite tween has already run it in Render.
    if (!n.atEnd) {
        n.atEnd = true;
        if (n.onComplete) n.onComplete();
    }
    n.finished = true;
}

void TweenManager::Render(TweenNode& n, double to) {
    double from = n.position;
    n.position = to;
    bool fresh = false;
    // The first render past the delay starts the tween and counts from the end of that delay: with
    // delay 1 and a step to 1.02, the first 0.02 is played. fresh lets sequence callbacks placed
    // at time 0 fire.
    if (!n.started) {
        if (to + kTimeTolerance < n.delay) return;
        Begin(n);
        from = n.delay;
        fresh = true;
    }
    const double span = n.Span();
    const double pFrom = std::clamp(from - n.delay, 0.0, span);
    const double pTo = std::clamp(to - n.delay, 0.0, span);
    if (n.kind == NodeKind::Sequence)
        RenderSequence(n, pFrom, pTo, fresh);
    else if (n.components > 0)
        Write(n, ValueAt(n, pTo));
    if (Halted(n)) return;
    if (n.onUpdate) {
        n.onUpdate();
        if (Halted(n)) return;
    }
    // atEnd makes completion run once per arrival. Moving back below the span clears it, so a
    // child of a looping sequence completes again in the next loop.
    if (pTo < span) {
        n.atEnd = false;
    } else if (!n.atEnd) {
        n.atEnd = true;
        if (n.onComplete) n.onComplete();
    }
}

// Walks the playhead loop by loop, so that every loop's children and callbacks are passed.
void TweenManager::RenderSequence(TweenNode& n, double pFrom, double pTo, bool fresh) {
    if (n.duration <= 0) {
        PlayChildren(n, 0, 0, fresh);
        return;
    }
    const bool forward = pTo >= pFrom;
    // With duration 2 and three loops, a step from 1.5 to 4.5 plays 1.5 to 2 of loop 0, all of
    // loop 1, then 0 to 0.5 of loop 2.
    long loop = LoopOf(n, pFrom);
    const long last = LoopOf(n, pTo);
    double local = pFrom - static_cast<double>(loop) * n.duration;
    while (loop != last) {
        PlaySegment(n, loop, local, forward ? n.duration : 0, fresh);
        if (Halted(n)) return;
        loop += forward ? 1 : -1;
        local = forward ? 0 : n.duration;
        fresh = forward;
        if (n.loopType == LoopType::Restart) {
            JumpChildren(n, local);
            if (Halted(n)) return;
        }
    }
    PlaySegment(n, loop, local, pTo - static_cast<double>(loop) * n.duration, fresh);
}

void TweenManager::PlaySegment(TweenNode& n, long loop, double from, double to, bool fresh) {
    // A backward loop mirrors its local times: 0.5 to 0.8 of a 2 second loop becomes 1.5 to 1.2,
    // which PlayChildren takes as moving back.
    if (Backwards(n, loop)) {
        from = n.duration - from;
        to = n.duration - to;
    }
    PlayChildren(n, Warp(n, from), Warp(n, to), fresh);
}

// Moving forward, children are applied in time order so that the latest one on a value wins, and
// callbacks fire as they are passed; moving back, children are applied in reverse order and
// callbacks stay silent.
void TweenManager::PlayChildren(TweenNode& n, double from, double to, bool inclusive) {
    std::vector<SequenceEntry>& entries = n.sequence->entries;
    // The direction is judged after easing, so an ease that dips can move the children back while
    // the playhead itself goes on.
    if (to >= from) {
        for (size_t i = 0; i < entries.size(); ++i) {
            SequenceEntry& e = entries[i];
            if (e.at > to) break;
            if (e.child) {
                TweenNode& c = *e.child;
                if (c.killed) continue;
                if (TargetGone(c)) {
                    c.killed = true;
                    continue;
                }
                if (from > e.at + c.Total()) continue;
                Render(c, std::min(to - e.at, c.Total()));
            } else if (e.at > from || (inclusive && e.at == from)) {
                // A segment excludes its start unless it is inclusive: a callback at 2 fires for
                // 1.9 to 2.0 and not again for 2.0 to 2.1.
                e.callback();
            }
            if (Halted(n)) return;
        }
        return;
    }
    for (size_t i = entries.size(); i-- > 0;) {
        SequenceEntry& e = entries[i];
        if (!e.child || e.at > from || e.child->killed) continue;
        TweenNode& c = *e.child;
        if (TargetGone(c)) {
            c.killed = true;
            continue;
        }
        if (to > e.at + c.Total()) continue;
        Render(c, std::max(to - e.at, 0.0));
        if (Halted(n)) return;
    }
}

// A restarting loop puts every child that has played back to its start (or, walking backwards,
// to its end) before the next loop plays.
void TweenManager::JumpChildren(TweenNode& n, double to) {
    std::vector<SequenceEntry>& entries = n.sequence->entries;
    const bool toStart = to <= 0;
    for (size_t k = 0; k < entries.size(); ++k) {
        // Towards the start the order is reversed, so where two children drive one value, the
        // start value of the earliest is written last and stays.
        SequenceEntry& e = entries[toStart ? entries.size() - 1 - k : k];
        if (!e.child || e.child->killed || TargetGone(*e.child)) continue;
        // Rendering a child that has not started could start it here and read its start value too
        // soon.
        if (toStart && !e.child->started) continue;
        Render(*e.child, toStart ? 0 : e.child->Total());
        if (Halted(n)) return;
    }
}

// Children are freed only through their sequence, since Pass skips nodes that have a parent; this
// keeps the child pointers in entries valid for as long as the sequence exists.
void TweenManager::Free(TweenNode* n) {
    if (n->sequence)
        for (SequenceEntry& e : n->sequence->entries)
            if (e.child) Free(e.child);
    if (n->fixedStep) --fixedNodes_;
    if (n->owner) {
        auto it = ownerCounts_.find(n->owner);
        if (--it->second == 0) ownerCounts_.erase(it);
    }
    Slot& s = slots_[n->slot];
    ++s.generation;
    freeSlots_.push_back(n->slot);
    s.node.reset();
}

} // namespace eng
