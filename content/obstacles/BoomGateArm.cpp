/*
 * Turns the driver's depth below its rest into an arm angle, clamped at both ends: 0.25 down with
 * an openDrop of 0.5 gives 40 degrees.
 */
#include "content/obstacles/BoomGateArm.h"

#include <algorithm>

#include "engine/core/Transform.h"

void BoomGateArm::LateUpdate() {
    if (!driver || openDrop <= 0) return;
    const float open = std::clamp(-driver->LocalPosition().y / openDrop, 0.0f, 1.0f);
    GetTransform()->SetLocalEulerAngles({0, 0, open * kOpenAngle});
}
