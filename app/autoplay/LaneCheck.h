#pragma once
// Whether the lane of a planned move is clear now, for the things the solver leaves out: a car
// that is still driving out of the lot, the grandma who walks across it, and the boom gate, which
// the solver counts as closed all the time, so a car planned to stop at it must find it closed for
// the whole drive. The gates' timing is read by watching them, once per frame.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class MovableController;
class ObstacleController;

// A move as the car will make it.
struct PlannedDrive {
    const MovableController* car = nullptr;
    eng::Vec3 direction{0, 0, 0}; // a world axis
    int cells = 0;                // driven on the lot; for a car that leaves, those up to the edge
    bool leaves = false;

    // Units driven until the car stops, or until it is past the edge and handed to the road.
    float Distance() const { return static_cast<float>(cells) + (leaves ? 1.0f : 0.0f); }
};

class LaneCheck {
public:
    // Margin on every wait: the drive may take a little longer than its ideal time.
    static constexpr float kSpareSeconds = 0.4f;

    // Notes the moment each boom gate closed; call once per frame.
    void Watch(float now);
    // What the move has to wait for now ("a leaving car", "the grandma", "the boom gate"), or
    // null when its lane is clear for as long as the drive takes. A car that leaves also waits
    // for the road in front of its edge: a car ahead of it that is turning onto the road or
    // driving along it would stop it short of the road.
    const char* Blocker(const PlannedDrive& drive, float now) const;

    // Seconds a car starting from rest takes for distance units.
    static float DriveSeconds(const MovableController& car, float distance);

private:
    struct Gate {
        eng::Handle<ObstacleController> gate;
        bool blocking = false;
        float blockingSince = -1; // -1: not seen closing, so how long it stays closed is unknown
    };
    bool GateStaysClosed(const ObstacleController& gate, float seconds, float now) const;

    std::vector<Gate> gates_;
};
