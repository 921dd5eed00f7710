// A kind's model is looked up in the selected skin on every call, so a new skin swaps every model
// at once while the level data stays the same.
#include "level/MovableObject.h"
#include "level/Obstacle.h"
#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/SelectedSkins.h"

const std::string* MovableObject::Model() const {
    const CarSkinProduct* skin = GetSelectedSkins().carSkin;
    return skin ? skin->GetMovableObject(shopIndex) : nullptr;
}

const std::string* Obstacle::Model() const {
    const EnvironmentSkinProduct* skin = GetSelectedSkins().environmentSkin;
    return skin ? skin->GetObstacleObject(shopIndex) : nullptr;
}
