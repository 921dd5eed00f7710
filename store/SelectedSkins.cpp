/*
 * Answers from the store's selection once the store is initialized, and from the catalogue's
 * default products before that. The casts leave a field null when the product is of another class.
 */
#include "store/SelectedSkins.h"

#include "content/StoreCatalogue.h"
#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/StoreController.h"
#include "store/StoreDatabase.h"

SelectedSkins GetSelectedSkins() {
    SelectedSkins selected;
    if (StoreController::IsInitialized) {
        selected.carSkin =
            dynamic_cast<const CarSkinProduct*>(StoreController::GetSelectedProduct(StoreProductType::CharacterSkin));
        selected.environmentSkin = dynamic_cast<const EnvironmentSkinProduct*>(
            StoreController::GetSelectedProduct(StoreProductType::EnvironmentSkin));
        return selected;
    }
    // The first default of each class wins; a failed cast leaves the field null for a later
    // product to fill.
    for (const StoreProduct* product : StoreCatalogue().products) {
        if (!product->isDefault) continue;
        if (!selected.carSkin) selected.carSkin = dynamic_cast<const CarSkinProduct*>(product);
        if (!selected.environmentSkin) selected.environmentSkin = dynamic_cast<const EnvironmentSkinProduct*>(product);
    }
    return selected;
}
