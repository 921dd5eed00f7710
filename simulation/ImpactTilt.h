#pragma once
// The lean a car or an obstacle plays when it is hit: the tilting part's local euler angles ease
// through the stages of the game configuration, stage by stage, and then snap back to rest.
#include <functional>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace eng {
class Transform;
}

class ImpactTilt {
public:
    // The tilt of a car with this yaw pushed along direction (a world unit axis): for quarter-turn
    // yaws (−f, 0, r), f and r being the push along the car's facing and right side. Its x turns
    // the part about its local X axis, its z about its local Z axis.
    static eng::Vec3 CarTiltVector(float yaw, const eng::Vec3& direction);
    // The same for an obstacle, which leans away from the car instead: (f, 0, −r).
    static eng::Vec3 ObstacleTiltVector(float yaw, const eng::Vec3& direction);

    // Each stage eases from the angles the last one ended at to tiltVector() × the stage's offset
    // (absolute angles; the rest pose is zero), asking for the vector anew at every stage start.
    // After the last stage the part is put back to rest and onEnd runs. Without a part the
    // sequence ends at once and onEnd never runs; with no stages it restores rest at once.
    static eng::Routine Play(eng::Transform* part, std::function<eng::Vec3()> tiltVector,
                             std::function<void()> onEnd);
};
