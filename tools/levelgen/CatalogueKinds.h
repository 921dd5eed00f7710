#pragma once
// The car and obstacle kinds of the catalogue as the level files hold them, made from the kind
// table (content/KindTable.h) and written out as kinds.json. Levels built here point at these
// records, so a table is made once and never moved while its levels are in use.
#include <string>
#include <vector>

#include "level/MovableObject.h"
#include "level/Obstacle.h"

struct CatalogueKinds {
    std::vector<MovableObject> cars; // by shopIndex
    std::vector<Obstacle> obstacles;

    CatalogueKinds();
    CatalogueKinds(const CatalogueKinds&) = delete;
    CatalogueKinds& operator=(const CatalogueKinds&) = delete;

    // The kind of that name; a name the table does not hold is a programming error.
    const MovableObject& Car(const std::string& name) const;
    const Obstacle& ObstacleKind(const std::string& name) const;
};
