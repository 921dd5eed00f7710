// A kind's model is looked up in the skin on the lot on every call, so a new skin swaps every
// model at once while the level data stays the same. The skin on the lot is the one the game state
// applied last (a bought skin is applied before the store selects it), else the store's selection.
#include "game/GameController.h"
#include "level/MovableObject.h"
#include "level/Obstacle.h"
#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/SelectedSkins.h"

const std::string* MovableObject::Model() const {
    const CarSkinProduct* skin = GameController::CharacterSkinProduct();
    if (!skin) skin = GetSelectedSkins().carSkin;
    return skin ? skin->GetMovableObject(shopIndex) : nullptr;
}

const std::string* Obstacle::Model() const {
    const EnvironmentSkinProduct* skin = GameController::EnvironmentSkinProduct();
    if (!skin) skin = GetSelectedSkins().environmentSkin;
    return skin ? skin->GetObstacleObject(shopIndex) : nullptr;
}
