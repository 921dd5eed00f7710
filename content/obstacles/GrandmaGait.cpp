/*
 * Poses the legs and the arm by code from two animator parameters. One phase, counted in cycles,
 * drives both legs in opposite directions and the arm's sway, while a separate timer takes the arm
 * over during an attack. The legs go on following the phase meanwhile.
 */
#include "content/obstacles/GrandmaGait.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "simulation/RobotController.h"

namespace {

void Pitch(eng::Transform* part, float degrees) {
    if (part) part->SetLocalEulerAngles({degrees, 0, 0});
}

} // namespace

void GrandmaGait::Update() {
    if (!animator) return;
    const float dt = eng::Time::deltaTime;
    if (animator->ConsumeTrigger(RobotController::AttackParameter())) attackTime_ = 0;

    // Walking swings the legs; standing brings them back together over a few frames.
    if (animator->GetBool(RobotController::WalkingParameter())) {
        phase_ = std::fmod(phase_ + dt * kStepsPerSecond, 1.0f);
    } else {
        // The sine is zero at phases 0, 0.5 and 1, so the nearest of these is the rest pose: 0.3
        // moves on to 0.5, 0.2 goes back to 0. The step is limited to the walking pace, so the
        // legs don't snap.
        const float toRest = phase_ < 0.5f ? (phase_ < 0.25f ? 0.0f : 0.5f) : (phase_ < 0.75f ? 0.5f : 1.0f);
        phase_ += std::clamp(toRest - phase_, -dt * kStepsPerSecond, dt * kStepsPerSecond);
    }
    const float swing = std::sin(phase_ * 2 * eng::kPi);
    Pitch(leftLeg, kLegSwing * swing);
    Pitch(rightLeg, -kLegSwing * swing);

    if (attackTime_ >= 0) {
        attackTime_ += dt;
        const float t = std::min(attackTime_ / kAttackDuration, 1.0f);
        // Up for the first third, then down hard.
        const float lift = t < 1.0f / 3 ? t * 3 : 1 - (t - 1.0f / 3) * 1.5f;
        Pitch(arm, kAttackRaise * lift);
        if (t >= 1) attackTime_ = -1;
    } else {
        Pitch(arm, kArmSway * swing);
    }
}
