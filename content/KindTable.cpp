#include "content/KindTable.h"

#include <string_view>

#include "level/MovableObject.h"

namespace {

// Top speeds stay at 22 or below: at the 0.02 s step a car then moves at most 0.44 per step, well
// short of passing through a one-cell obstacle.
constexpr CarKindRow kCars[] = {
    {"Car1x2", 1, 2, 40, 20, false},    {"Car1x3", 1, 3, 40, 20, false}, {"Truck2x3", 2, 3, 32, 16, false},
    {"VIPCar", 1, 2, 40, 20, false},    {"Ambulance", 1, 3, 45, 22, true}, {"Bus1x4", 1, 4, 30, 16, false},
};

constexpr eng::Color kPlainBits{1, 1, 1, 1};

constexpr ObstacleKindRow kObstacles[] = {
    {"Cone", 1, 1, HitEffect::Burst, ObstacleRole::Plain, {1.0f, 0.55f, 0.15f, 1}},
    {"Tree", 1, 1, HitEffect::Animation, ObstacleRole::Plain, kPlainBits},
    {"Barrier", 2, 1, HitEffect::None, ObstacleRole::Plain, kPlainBits},
    {"Planter", 2, 2, HitEffect::Both, ObstacleRole::Plain, {0.4f, 0.75f, 0.3f, 1}},
    {"Hedge", 3, 1, HitEffect::Burst, ObstacleRole::Plain, {0.35f, 0.72f, 0.3f, 1}},
    {"SpecialBollard", 1, 1, HitEffect::None, ObstacleRole::SpecialBollard, kPlainBits},
    {"Grandma", 1, 1, HitEffect::None, ObstacleRole::Robot, kPlainBits},
    {"BoomGate", 2, 1, HitEffect::None, ObstacleRole::MovingGate, kPlainBits},
};

// The rules know the VIP car and the ambulance by their shop index.
static_assert(std::string_view(kCars[kVIPCarShopIndex].name) == "VIPCar");
static_assert(std::string_view(kCars[kAmburlanceShopIndex].name) == "Ambulance");
static_assert(kCars[kAmburlanceShopIndex].hasMoveBadge);
static_assert([] {
    int badges = 0;
    for (const CarKindRow& car : kCars) badges += car.hasMoveBadge;
    return badges;
}() == 1, "only the ambulance counts its moves");

} // namespace

std::span<const CarKindRow> CarKindTable() { return kCars; }

std::span<const ObstacleKindRow> ObstacleKindTable() { return kObstacles; }
