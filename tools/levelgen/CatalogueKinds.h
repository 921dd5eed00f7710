#pragma once
// The car and obstacle kinds of the catalogue, as kinds.json lists them. Levels built here point
// at these records, so a table is made once and never moved while its levels are in use.
#include <string>
#include <vector>

#include "level/MovableObject.h"
#include "level/Obstacle.h"

struct CatalogueKinds {
    std::vector<MovableObject> cars; // Car1x2, Car1x3, Truck2x3, VIPCar, Ambulance, Bus1x4
    std::vector<Obstacle> obstacles; // Cone, Tree, Barrier, Planter, Hedge, SpecialBollard, Grandma, BoomGate

    CatalogueKinds();
    CatalogueKinds(const CatalogueKinds&) = delete;
    CatalogueKinds& operator=(const CatalogueKinds&) = delete;

    // The kind of that name; a name the table does not hold is a programming error.
    const MovableObject& Car(const std::string& name) const;
    const Obstacle& ObstacleKind(const std::string& name) const;
};
