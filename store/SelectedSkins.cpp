#include "store/SelectedSkins.h"

#include "content/SkinCatalogue.h"
#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"

SelectedSkins GetSelectedSkins() {
    SelectedSkins selected;
    for (const StoreProduct* product : SkinCatalogue()) {
        if (!selected.carSkin) selected.carSkin = dynamic_cast<const CarSkinProduct*>(product);
        if (!selected.environmentSkin)
            selected.environmentSkin = dynamic_cast<const EnvironmentSkinProduct*>(product);
    }
    return selected;
}
