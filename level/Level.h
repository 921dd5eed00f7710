#pragma once
// One level: a lot of size.x columns by size.y rows with its car and obstacle placements.
#include <vector>

#include "engine/core/Math.h"
#include "level/MovableObject.h"
#include "level/Obstacle.h"

// A move budget of this value means the level has no move limit.
inline constexpr int kUnlimitedMoves = 99999;

// One car placement. Run-time code keys cars by the address of this record, so it is the car's
// identity within its level.
struct MovableObjectData {
    const ::MovableObject* element = nullptr; // the kind, owned by the level catalogue
    eng::Vec2Int position;                    // anchor cell (column, row)
    int angle = 0;                            // degrees clockwise from above: 0, 90, 180, 270 or -90, -180, -270

    const ::MovableObject& MovableObject() const { return *element; }
    eng::Vec2Int Position() const { return position; }
    int Angle() const { return angle; }
    bool isVIPCar() const { return element->shopIndex == kVIPCarShopIndex; }
    bool isAmburlanceCar() const { return element->shopIndex == kAmburlanceShopIndex; }
};

// One obstacle placement.
struct ObstacleData {
    const ::Obstacle* element = nullptr; // the kind, owned by the level catalogue
    eng::Vec2Int position;
    int angle = 0;

    const ::Obstacle& Obstacle() const { return *element; }
    eng::Vec2Int Position() const { return position; }
    int Angle() const { return angle; }
};

struct Level {
    eng::Vec2Int size{15, 15};
    std::vector<ObstacleData> obstacles;           // authoring order is spawn order
    std::vector<MovableObjectData> movableObjects; // the same for cars
    bool hasVIPCar = false;    // the VIP car reaching the road wins the level
    bool hasEscortCar = false; // an ambulance must leave within EscortCarMoveNum moves
    int EscortCarMoveNum = 0;
    int maxMoveNum = kUnlimitedMoves;

    const std::vector<MovableObjectData>& MovableObjects() const { return movableObjects; }
    const std::vector<ObstacleData>& Obstacles() const { return obstacles; }
    eng::Vec2Int Size() const { return size; }
    int ObstaclesCount() const { return static_cast<int>(obstacles.size()); }
    // index must be in range: callers walk 0 .. ObstaclesCount() - 1.
    const ObstacleData& GetObstacle(int index) const { return obstacles[static_cast<size_t>(index)]; }
};
