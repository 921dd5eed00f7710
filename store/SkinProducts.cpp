/*
 * Connects the skin products to the store's ownership record and to the game's skin setters.
 */
#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/StoreController.h"

bool CarSkinProduct::IsUnlocked() const { return StoreController::IsProductUnlocked(id); }

void CarSkinProduct::Unlock() const { GameController::SetCarSkin(this); }

bool EnvironmentSkinProduct::IsUnlocked() const { return StoreController::IsProductUnlocked(id); }

void EnvironmentSkinProduct::Unlock() const {
    // The call holds a bare pointer, so the product must still exist on the next frame.
    eng::Tweens::NextFrame([this] { GameController::SetEnvironmentSkin(this); });
}
