#pragma once
// Turns the boom gate's arm about its hinge as its schedule lowers the gate's driver: down
// across the lane while the driver is at rest, standing up once it has dropped by openDrop.
#include "engine/core/Component.h"

namespace eng {
class Transform;
}

class BoomGateArm : public eng::Component {
public:
    static constexpr float kOpenAngle = 80; // degrees up from the rest

    eng::Transform* driver = nullptr; // moved by the obstacle's schedule
    float openDrop = 0.5f;            // how far down the driver goes to open the gate

    void LateUpdate() override;
};
