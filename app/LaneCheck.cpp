#include "app/LaneCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "level/Level.h"
#include "level/LevelObjectsSpawner.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleController.h"
#include "simulation/RobotController.h"

namespace {

using eng::Vec3;

// The lane's box stays this far inside the cells, so that what stands next to it does not count.
constexpr float kInset = 0.1f;
constexpr float kLaneHeight = 2;
// From the first pointer event to the frame in which the swipe is decided.
constexpr float kSwipeLead = 0.1f;
// From the lot's border to the scenery: the road a leaving car turns onto.
constexpr float kRoadWidth = 5;
// How far the grandma may be from the lane's edge and still step into it during the drive.
constexpr float kGrandmaReach = 0.3f;

struct Box {
    Vec3 centre;
    Vec3 half;
};

// The cells the car covers on its way, from where it stands to the end of the drive, plus `beyond`
// units ahead of it.
Box LaneBox(const PlannedDrive& drive, float beyond) {
    const eng::Vec2Int size = drive.car->Data()->element->fieldElement.size;
    const Vec3 along = glm::abs(drive.direction);
    const Vec3 across = Vec3(1, 0, 1) - along;
    const float reach = drive.Distance() + beyond;
    return {drive.car->Position() + drive.direction * (reach / 2) + Vec3(0, kLaneHeight / 2, 0),
            along * (static_cast<float>(size.y) / 2 + reach / 2 - kInset) +
                across * (static_cast<float>(size.x) / 2 - kInset) + Vec3(0, kLaneHeight / 2, 0)};
}

// The road in front of the edge where a leaving car crosses it, as far along the road to each
// side as a car on it drives while this one gets there.
Box RoadBox(const PlannedDrive& drive, float seconds) {
    const eng::Vec2Int size = drive.car->Data()->element->fieldElement.size;
    const Vec3 along = glm::abs(drive.direction);
    const Vec3 across = Vec3(1, 0, 1) - along;
    const Vec3 edge =
        drive.car->Position() + drive.direction * (static_cast<float>(size.y) / 2 + static_cast<float>(drive.cells));
    return {edge + drive.direction * (kRoadWidth / 2) + Vec3(0, kLaneHeight / 2, 0),
            along * (kRoadWidth / 2) + across * (static_cast<float>(size.x) / 2 + drive.car->maxSpeed * seconds) +
                Vec3(0, kLaneHeight / 2, 0)};
}

// Whether a car other than the driver that is driving out of the lot stands in the box.
bool LeavingCarIn(const Box& box, const MovableController* driver) {
    for (eng::Collider* c : eng::Physics::OverlapBox(box.centre, box.half, eng::Quat(1, 0, 0, 0),
                                                     1 << MovableController::kMoveableLayer)) {
        const MovableController* other = c->GetGameObject()->GetComponentInParent<MovableController>();
        if (other && other != driver && other->IsFinishing()) return true;
    }
    return false;
}

bool Overlap(const Box& a, const eng::OrientedBox& b) {
    // Obstacles stand in quarter turns, so their boxes are axis-aligned; any other turn only
    // grows the box, which waits longer rather than too little.
    const glm::mat3 r = glm::mat3_cast(b.rotation);
    for (int i = 0; i < 3; ++i) {
        const float half = std::fabs(r[0][i]) * b.halfExtents.x + std::fabs(r[1][i]) * b.halfExtents.y +
                           std::fabs(r[2][i]) * b.halfExtents.z;
        if (std::fabs(a.centre[i] - b.center[i]) >= a.half[i] + half) return false;
    }
    return true;
}

// Seconds the gate stays closed once it has closed: the shortest run of blocking steps of its
// schedule, which loops.
float ClosedRun(const ObstacleController& gate) {
    const auto& steps = gate.movementData;
    const auto open = std::find_if(steps.begin(), steps.end(), [](const auto& s) { return !s.isInteractable; });
    if (open == steps.end()) return std::numeric_limits<float>::infinity();
    const size_t n = steps.size(), first = static_cast<size_t>(open - steps.begin());
    float shortest = std::numeric_limits<float>::infinity(), run = 0;
    bool inRun = false;
    for (size_t k = 1; k <= n; ++k) {
        const auto& step = steps[(first + k) % n];
        if (step.isInteractable) {
            run += step.duration;
            inRun = true;
        } else if (inRun) {
            shortest = std::min(shortest, run);
            run = 0;
            inRun = false;
        }
    }
    return shortest;
}

bool IsGate(const ObstacleController& obstacle) {
    return obstacle.isMoving && obstacle.blockingCollider && !obstacle.movementData.empty();
}

} // namespace

float LaneCheck::DriveSeconds(const MovableController& car, float distance) {
    if (car.acceleration <= 0 || car.maxSpeed <= 0) return std::numeric_limits<float>::infinity();
    const float a = car.acceleration, v = car.maxSpeed, speedingUp = v * v / (2 * a);
    if (distance <= speedingUp) return std::sqrt(2 * distance / a);
    return v / a + (distance - speedingUp) / v;
}

void LaneCheck::Watch(float now) {
    std::erase_if(gates_, [](const Gate& g) { return g.gate.IsGone(); });
    for (ObstacleController* obstacle : LevelObjectsSpawner::obstacles) {
        if (!IsGate(*obstacle)) continue;
        auto it = std::find_if(gates_.begin(), gates_.end(), [&](const Gate& g) { return g.gate.Get() == obstacle; });
        if (it == gates_.end()) it = gates_.insert(gates_.end(), Gate{obstacle, true, -1});
        const bool blocking = obstacle->blockingCollider->Enabled();
        if (!blocking) it->blockingSince = -1;
        if (blocking && !it->blocking) it->blockingSince = now;
        it->blocking = blocking;
    }
}

bool LaneCheck::GateStaysClosed(const ObstacleController& gate, float seconds, float now) const {
    auto it = std::find_if(gates_.begin(), gates_.end(), [&](const Gate& g) { return g.gate.Get() == &gate; });
    if (it == gates_.end() || !it->blocking || it->blockingSince < 0) return false;
    return ClosedRun(gate) - (now - it->blockingSince) >= seconds;
}

const char* LaneCheck::Blocker(const PlannedDrive& drive, float now) const {
    const float seconds = kSwipeLead + DriveSeconds(*drive.car, drive.Distance()) + kSpareSeconds;
    const Box lane = LaneBox(drive, 0);
    if (LeavingCarIn(lane, drive.car) || (drive.leaves && LeavingCarIn(RoadBox(drive, seconds), drive.car)))
        return "a leaving car";

    for (ObstacleController* obstacle : LevelObjectsSpawner::obstacles) {
        if (const RobotController* robot = obstacle->GetGameObject()->GetComponent<RobotController>()) {
            // Walking across the lane she may step into it while the car drives; along it she is
            // either in it already or behind the car.
            Box reach = lane;
            const Vec3 walk = glm::length(robot->movedirection) > 0 ? glm::normalize(robot->movedirection) : Vec3(0);
            if (std::fabs(glm::dot(walk, drive.direction)) < 0.5f)
                reach.half += glm::abs(walk) * (robot->moveSpeed * seconds + kGrandmaReach);
            for (eng::Collider* c : eng::Physics::OverlapBox(reach.centre, reach.half, eng::Quat(1, 0, 0, 0),
                                                             1 << MovableController::kObstacleLayer))
                if (c->GetGameObject() == obstacle->GetGameObject()) return "the grandma";
        } else if (IsGate(*obstacle)) {
            // One cell further: a car planned to stop in front of the gate needs it closed.
            if (Overlap(LaneBox(drive, 1), obstacle->blockingCollider->WorldBox()) &&
                !GateStaysClosed(*obstacle, seconds, now))
                return "the boom gate";
        }
    }
    return nullptr;
}
