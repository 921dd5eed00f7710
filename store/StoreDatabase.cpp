/*
 * Answers queries over the catalogue's product list by scanning it in order. Lists come back in
 * catalogue order and point to the catalogue's own products rather than to copies. Whether a
 * product is locked is asked of the product itself, and the skin products look that up in the
 * store's record.
 */
#include "store/StoreDatabase.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void StoreDatabase::Init() const {
    for (const StoreProduct* product : products) product->Init();
    eng::Log::Info("[Store Database]: Initialized!");
}

int StoreDatabase::GetProductPrice(StoreProductType type) const {
    return type == StoreProductType::CharacterSkin ? characterSkinPrice : environmentSkinPrice;
}

std::vector<const StoreProduct*> StoreDatabase::GetProducts(StoreProductType type) const {
    std::vector<const StoreProduct*> found;
    for (const StoreProduct* product : products)
        if (product->type == type) found.push_back(product);
    return found;
}

std::map<StoreProductType, std::vector<const StoreProduct*>> StoreDatabase::GetProductsDictionary() const {
    std::map<StoreProductType, std::vector<const StoreProduct*>> all;
    for (int t = 0; t < kStoreProductTypeCount; ++t) {
        auto type = static_cast<StoreProductType>(t);
        // Each type gets an entry, even one without products, so a reader finds an empty list
        // rather than a missing key.
        all[type] = GetProducts(type);
    }
    return all;
}

const StoreProduct* StoreDatabase::GetRandomLockedProduct(StoreProductType type) const {
    std::vector<const StoreProduct*> candidates;
    // Placeholders are left out because they are never owned and would otherwise stay in the draw
    // for good.
    for (const StoreProduct* product : products)
        if (product->behaviourType != BehaviourType::Dummy && !product->IsUnlocked() && product->type == type)
            candidates.push_back(product);
    // Null tells the caller that nothing of this type is left to win.
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::vector<int> StoreDatabase::GetDefaultSkinsIDs() const {
    std::vector<int> ids;
    // Defaults of all types share this one list, in catalogue order, which is the order a first
    // launch unlocks them in.
    for (const StoreProduct* product : products)
        if (product->isDefault) ids.push_back(product->id);
    if (ids.empty())
        eng::Log::Error("[Store Module]: No default skins was found. You probably need to add at least one. Default "
                        "skins will be unlocked and selected on the first launch.");
    return ids;
}
