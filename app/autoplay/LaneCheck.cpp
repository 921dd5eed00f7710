#include "app/autoplay/LaneCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/LevelController.h"
#include "level/Level.h"
#include "level/LevelObjectsSpawner.h"
#include "simulation/GameLayers.h"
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
// Slack on the grandma's walk: a frame's step, and the moment she takes to notice the road.
constexpr float kGrandmaSlack = 0.15f;
constexpr int kCarsAndObstacles = (1 << GameLayers::kMoveable) | (1 << GameLayers::kObstacle);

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
                                                     1 << GameLayers::kMoveable)) {
        const MovableController* other = c->GetGameObject()->GetComponentInParent<MovableController>();
        if (other && other != driver && other->IsFinishing()) return true;
    }
    return false;
}

// Half the extent of the box along a world axis. Obstacles stand in quarter turns, so their
// boxes are axis-aligned; any other turn only grows the extent, which waits longer, not too little.
float HalfAlong(const eng::OrientedBox& box, int axis) {
    const glm::mat3 r = glm::mat3_cast(box.rotation);
    return std::fabs(r[0][axis]) * box.halfExtents.x + std::fabs(r[1][axis]) * box.halfExtents.y +
           std::fabs(r[2][axis]) * box.halfExtents.z;
}

bool Overlap(const Box& a, const eng::OrientedBox& b) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a.centre[i] - b.center[i]) >= a.half[i] + HalfAlong(b, i)) return false;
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

// How far along her walking line the grandma may get, behind and ahead of where she is, in the
// next `seconds`: she walks on at her pace and turns round where the road begins and at the first
// car or obstacle in her way. Standing, she may set off at any moment.
void GrandmaWalk(const eng::Collider& body, const RobotController& robot, float seconds, Vec3& axis, float& behind,
                 float& ahead) {
    axis = glm::length(robot.movedirection) > 0 ? glm::normalize(robot.movedirection) : Vec3(0, 0, 1);
    const int k = std::fabs(axis.x) > std::fabs(axis.z) ? 0 : 2;
    const float sign = axis[k] > 0 ? 1.0f : -1.0f;
    const eng::OrientedBox box = body.WorldBox();
    const float half = HalfAlong(box, k);
    const float start = box.center[k];

    // The road begins at the lot's border; the lot spans 0 to its size on both axes.
    const Level* level = LevelController::CurrentLevel;
    const float side = level ? static_cast<float>(k == 0 ? level->size.x : level->size.y) : 0.0f;
    float bound[2] = {half - kGrandmaSlack, side - half + kGrandmaSlack}; // lowest, highest centre
    for (int end = 0; end < 2; ++end) {
        Vec3 toward(0);
        toward[k] = end == 0 ? -1.0f : 1.0f;
        for (const eng::RaycastHit& hit :
             eng::Physics::RaycastAll(eng::Ray{box.center, toward}, side + 1, kCarsAndObstacles, false)) {
            if (hit.collider == &body) continue;
            const float at = start + toward[k] * (hit.distance - half);
            bound[end] = end == 0 ? std::max(bound[end], at) : std::min(bound[end], at);
            break;
        }
    }

    float at = start, direction = sign, left = seconds * robot.moveSpeed, lowest = start, highest = start;
    for (int turns = 0; left > 0 && turns < 8 && bound[0] < bound[1]; ++turns) {
        const float room = direction > 0 ? bound[1] - at : at - bound[0];
        const float walked = std::clamp(room, 0.0f, left);
        at += direction * walked;
        left -= walked;
        lowest = std::min(lowest, at);
        highest = std::max(highest, at);
        direction = -direction;
    }
    // Along her axis: behind is against the way she faces.
    axis = Vec3(0);
    axis[k] = sign;
    behind = sign > 0 ? start - lowest : highest - start;
    ahead = sign > 0 ? highest - start : start - lowest;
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
        const RobotController* robot = obstacle->GetGameObject()->GetComponent<RobotController>();
        if (robot && obstacle->blockingCollider) {
            // She meets the lane if, anywhere on her walk, her body overlaps it: the lane's box
            // stretched the other way by her walk holds her body where it is now.
            Vec3 axis;
            float behind = 0, ahead = 0;
            GrandmaWalk(*obstacle->blockingCollider, *robot, seconds, axis, behind, ahead);
            Box reach = lane;
            reach.centre += axis * ((behind - ahead) / 2);
            reach.half += glm::abs(axis) * ((behind + ahead) / 2);
            for (eng::Collider* c : eng::Physics::OverlapBox(reach.centre, reach.half, eng::Quat(1, 0, 0, 0),
                                                             1 << GameLayers::kObstacle))
                if (c == obstacle->blockingCollider) return "the grandma";
        } else if (IsGate(*obstacle)) {
            // One cell further: a car planned to stop in front of the gate needs it closed.
            if (Overlap(LaneBox(drive, 1), obstacle->blockingCollider->WorldBox()) &&
                !GateStaysClosed(*obstacle, seconds, now))
                return "the boom gate";
        }
    }
    return nullptr;
}
