#pragma once
// The page of tiles of one product type, laid out in rows of kColumns across the page's
// rectangle, the tiles as large as the page lets them be.
#include <vector>

#include "engine/core/Component.h"
#include "store/StoreProduct.h"

class StoreItemUI;

class StorePage : public eng::Component {
public:
    static constexpr int kColumns = 3;
    static constexpr float kGap = 36;      // between tiles, in reference units
    static constexpr float kMaxTile = 300; // a tile is never larger
    static constexpr float kMinTile = 120; // nor smaller

    std::vector<StoreItemUI*> storeItemsList;
    StoreProductType productType = StoreProductType::CharacterSkin;

    // Takes a tile from the pool "StoreItem" for each product, in order.
    void Init(const std::vector<const StoreProduct*>& products);
    // Moves the outline to the selected product and the locks to what is not owned.
    void UpdatePage();
};
