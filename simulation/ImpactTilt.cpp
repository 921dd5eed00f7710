/*
 * Computes the lean of a hit part and plays it over several frames. MovableController::Collide
 * starts Play as a routine with CarTiltVector wrapped in the callback; Play scales that vector for
 * each stage and reports the end through onEnd.
 */
#include "simulation/ImpactTilt.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "game/GameController.h"
#include "level/GameConfigurations.h"
#include "simulation/Yaw.h"

namespace {

// Yaw rules compare exactly: a car placed at a quarter turn keeps an exact yaw.
float SignIfYawIs(float yaw, float first, float second) { return yaw == first || yaw == second ? 1.0f : -1.0f; }

} // namespace

// At yaw 90 with a push along +x, zRotation is -1, and {1, 0, 0} turned by 180 gives (-1, 0, 0).
eng::Vec3 ImpactTilt::CarTiltVector(float yaw, const eng::Vec3& direction) {
    const float xRotation = direction.z * SignIfYawIs(yaw, 90, 270);
    const float zRotation = direction.x * SignIfYawIs(yaw, 0, 180);
    return Yaw::Rotate(yaw + 90, {-zRotation, 0, xRotation});
}

// At yaw 0 with a push along +z, {-1, 0, 0} turned by 180 gives (1, 0, 0).
eng::Vec3 ImpactTilt::ObstacleTiltVector(float yaw, const eng::Vec3& direction) {
    const float xRotation = direction.z * SignIfYawIs(yaw, 90, 270);
    const float zRotation = direction.x * SignIfYawIs(yaw, 0, 180);
    return Yaw::Rotate(yaw + 180, {xRotation, 0, zRotation});
}

eng::Routine ImpactTilt::Play(eng::Transform* part, std::function<eng::Vec3()> tiltVector,
                              std::function<void()> onEnd) {
    if (!part) co_return;
    const eng::Vec3 rest = part->LocalEulerAngles();
    const GameConfigurations* configurations = GameController::GetGameConfigurations();
    const std::vector<CollisionData> stages =
        configurations ? configurations->CollisionData() : std::vector<CollisionData>{};

    // Kept here rather than read back: the transform wraps angles into [0, 360).
    eng::Vec3 from = rest;
    for (const CollisionData& stage : stages) {
        const eng::Vec3 target = tiltVector() * stage.Offset();
        float time = 0;
        // Without this wait, the frame that ended the previous stage would have its deltaTime
        // counted twice.
        co_await eng::Wait::Frame();
        while (true) {
            time += eng::Time::deltaTime;
            const eng::Vec3 angles = from + (target - from) * eng::EaseValue(stage.EaseFunction(), time / stage.Duration());
            part->SetLocalEulerAngles(angles);
            if (time >= stage.Duration()) {
                from = angles;
                break;
            }
            co_await eng::Wait::Frame();
        }
    }
    part->SetLocalEulerAngles(rest);
    // Runs after the restore because a car's onEnd clears isTilting_, and the next Play reads its
    // rest angles from the part.
    onEnd();
}
