#pragma once
// Plays the grandma's two animator states on her model parts: while "Walking" is set her legs
// swing and her arm sways with them; "Attack" swings her handbag up and down onto the car once.
#include "engine/core/Component.h"

namespace eng {
class Animator;
class Transform;
} // namespace eng

class GrandmaGait : public eng::Component {
public:
    static constexpr float kStepsPerSecond = 1.6f; // full leg cycles
    static constexpr float kLegSwing = 25;         // degrees either way
    static constexpr float kArmSway = 10;
    static constexpr float kAttackDuration = 0.45f;
    static constexpr float kAttackRaise = -150; // the arm swings up in front of her

    eng::Animator* animator = nullptr;
    eng::Transform* leftLeg = nullptr;
    eng::Transform* rightLeg = nullptr;
    eng::Transform* arm = nullptr;

    void Update() override;

private:
    float phase_ = 0;         // of the leg cycle, in cycles
    float attackTime_ = -1;   // seconds into the attack swing; negative when none plays
};
