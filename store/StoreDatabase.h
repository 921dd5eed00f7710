#pragma once
// The store catalogue: every product in catalogue order and the base prices of the two types.
// Read-only content that lives for the whole run.
#include <map>
#include <vector>

#include "store/StoreProduct.h"

struct StoreDatabase {
    std::vector<const StoreProduct*> products; // catalogue order; ids unique
    int characterSkinPrice = 0;
    int environmentSkinPrice = 0;
    int coinsForAdsAmount = 0;

    // Calls every product's Init in catalogue order.
    void Init() const;
    int GetProductPrice(StoreProductType type) const;
    // The products of that type in catalogue order, placeholders included.
    std::vector<const StoreProduct*> GetProducts(StoreProductType type) const;
    std::map<StoreProductType, std::vector<const StoreProduct*>> GetProductsDictionary() const;
    // A real product of that type that is not owned yet, drawn uniformly from the game's random
    // source; none when every real product of the type is owned.
    const StoreProduct* GetRandomLockedProduct(StoreProductType type) const;
    // Ids of the default products in catalogue order (an empty list is reported).
    std::vector<int> GetDefaultSkinsIDs() const;
};
