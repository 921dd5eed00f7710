#include "tools/levelgen/CatalogueKinds.h"

#include <algorithm>
#include <stdexcept>

namespace {

template <class Kind>
Kind MakeKind(const char* name, int shopIndex, int width, int length, float inset) {
    Kind kind;
    kind.name = name;
    kind.shopIndex = shopIndex;
    kind.fieldElement.size = {width, length};
    kind.fieldElement.horizontalOffset = inset;
    kind.fieldElement.verticalOffset = inset;
    return kind;
}

template <class Kind>
const Kind& Named(const std::vector<Kind>& kinds, const std::string& name) {
    auto found = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& kind) { return kind.name == name; });
    if (found == kinds.end()) throw std::logic_error("no kind named " + name);
    return *found;
}

} // namespace

CatalogueKinds::CatalogueKinds() {
    // The editor insets: cars 6 px across and 4 px along, obstacles 8 px all round.
    cars = {
        MakeKind<MovableObject>("Car1x2", 0, 1, 2, 6),
        MakeKind<MovableObject>("Car1x3", 1, 1, 3, 6),
        MakeKind<MovableObject>("Truck2x3", 2, 2, 3, 6),
        MakeKind<MovableObject>("VIPCar", kVIPCarShopIndex, 1, 2, 6),
        MakeKind<MovableObject>("Ambulance", kAmburlanceShopIndex, 1, 3, 6),
        MakeKind<MovableObject>("Bus1x4", 5, 1, 4, 6),
    };
    for (MovableObject& car : cars) car.fieldElement.verticalOffset = 4;
    obstacles = {
        MakeKind<Obstacle>("Cone", 0, 1, 1, 8),    MakeKind<Obstacle>("Tree", 1, 1, 1, 8),
        MakeKind<Obstacle>("Barrier", 2, 2, 1, 8), MakeKind<Obstacle>("Planter", 3, 2, 2, 8),
        MakeKind<Obstacle>("Hedge", 4, 3, 1, 8),   MakeKind<Obstacle>("SpecialBollard", 5, 1, 1, 8),
        MakeKind<Obstacle>("Grandma", 6, 1, 1, 8), MakeKind<Obstacle>("BoomGate", 7, 2, 1, 8),
    };
}

const MovableObject& CatalogueKinds::Car(const std::string& name) const { return Named(cars, name); }

const Obstacle& CatalogueKinds::ObstacleKind(const std::string& name) const { return Named(obstacles, name); }
