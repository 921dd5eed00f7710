#pragma once
// A car kind of the level catalogue. Its model comes from the selected car skin, by shopIndex.
#include <string>

#include "level/FieldElement.h"

inline constexpr int kVIPCarShopIndex = 3;
inline constexpr int kAmburlanceShopIndex = 4;

struct MovableObject {
    std::string name; // the kind's own name; levels refer to it and its pool carries it
    int shopIndex = 0;
    FieldElement fieldElement;

    int ShopIndex() const { return shopIndex; }
    eng::Vec2Int Size() const { return fieldElement.size; }
    // The prefab path of this kind's model in the selected car skin; none when the skin has none.
    const std::string* Model() const;
};
