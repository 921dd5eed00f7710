#pragma once
// An obstacle kind of the level catalogue. Its model comes from the selected environment skin, by
// shopIndex; moving, rising (the special bollard) and walking (the robot) behaviour is authored
// on that model, not here.
#include <string>

#include "level/FieldElement.h"

struct Obstacle {
    std::string name; // the kind's own name; levels refer to it
    int shopIndex = 0;
    FieldElement fieldElement;

    int ShopIndex() const { return shopIndex; }
    eng::Vec2Int Size() const { return fieldElement.size; }
    // The prefab path of this kind's model in the selected environment skin; none when the skin has none.
    const std::string* Model() const;
};
