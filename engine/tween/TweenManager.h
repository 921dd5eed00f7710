#pragma once
// Runs the tweens of one scene: frame tweens in FramePhase::Tweens by Time::deltaTime, fixed ones
// on the fixed step (order kFixedOrderTweens) by Time::fixedDeltaTime, each in creation order.
// Made on first use through scene.System<TweenManager>(); the functions of Tweens.h reach the
// current scene's one.
//
// A tween advances from the first pass of its clock after the one it was made in, so that it ends
// `duration` seconds of game time after it was made. Killing only marks a tween; passes free the
// marked ones, so a kill is safe from any callback. A tween whose target object is
// freed is dropped without its callbacks; deactivating an object kills the tweens that target it
// or one of its components.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNode.h"

namespace eng {

class GameObject;
class Object;

class TweenManager : public SceneSystem {
public:
    explicit TweenManager(Scene& scene);
    ~TweenManager() override;

    // Takes a node filled in by Tweens.h; its target, if any, is watched from now on.
    Tween Add(std::unique_ptr<detail::TweenNode> node);
    Sequence CreateSequence(const Object* target);

    // Tweens inside sequences that match are killed, never completed on their own.
    void Kill(const Object* target, bool complete);
    void KillAll(bool complete);
    // Top-level tweens, sequences and calls that have not ended.
    int ActiveCount() const;

private:
    friend class Tween;
    friend class Sequence;
    enum class Placement { Append, Join, Insert };
    struct Slot {
        std::unique_ptr<detail::TweenNode> node;
        uint32_t generation = 0;
    };
    // A list entry outlives its node when a sequence around it is freed first.
    struct Ref {
        uint32_t slot;
        uint32_t generation;
    };

    detail::TweenNode* Find(uint32_t slot, uint32_t generation) const;
    detail::TweenNode* Live(Ref ref) const;
    void ApplyFrom(detail::TweenNode& node, const Vec4* value);
    void KillNode(detail::TweenNode& node, bool complete);
    void SetFixedStep(detail::TweenNode& node, bool fixed);
    void CompleteNode(detail::TweenNode& node);
    void Place(detail::TweenNode& sequence, const Tween& tween, Placement where, double time);
    void PlaceCallback(detail::TweenNode& sequence, std::function<void()> callback, double at);
    void AppendInterval(detail::TweenNode& sequence, double seconds);
    bool CanChange(const detail::TweenNode& sequence) const;

    void Pass(bool fixed);
    void Step(detail::TweenNode& node, double dt);
    void CompleteNow(detail::TweenNode& node);
    void Render(detail::TweenNode& node, double to);
    void RenderSequence(detail::TweenNode& node, double from, double to, bool fresh);
    void PlaySegment(detail::TweenNode& node, long loop, double from, double to, bool fresh);
    void PlayChildren(detail::TweenNode& node, double from, double to, bool inclusive);
    void JumpChildren(detail::TweenNode& node, double to);
    void KillOwnedBy(const GameObject* object);
    void Free(detail::TweenNode* node);

    std::shared_ptr<void> life_; // handles watch it, so they outlive the scene safely
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Ref> roots_;  // top-level tweens of both clocks, in creation order
    int fixedNodes_ = 0;      // lets the fixed step skip the walk when no tween runs on it
    std::unordered_map<const GameObject*, int> ownerCounts_; // lets deactivation skip objects without tweens
};

} // namespace eng
