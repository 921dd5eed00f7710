#pragma once
// Keeps a finger over a moving thing of the lot: every frame its anchored position is the local
// point, in its parent's rectangle, of the screen point of the target's position plus `lift`,
// raised by a bob that swings between 0 and 50 units.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class FingerFollow : public eng::Component {
public:
    static constexpr float kBobSeconds = 0.4f; // one way
    static constexpr float kBobPerSecond = 125; // units of rise per second of the timer

    eng::Handle<eng::GameObject> target;
    eng::Vec3 lift{0, 1.5f, 0};

    void Update() override;

private:
    float timer_ = 0;
    bool rising_ = true;
};
