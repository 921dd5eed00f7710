/*
 * Fills a page with pooled tiles in centred rows and later repaints them in place. Init takes one
 * tile per product, sizes it to the page and hands it its product; UpdatePage walks the same list
 * when the selection changes and takes nothing new. The tile pool has to exist before Init, which
 * otherwise leaves the list empty.
 */
#include "store/StorePage.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ObjectPool.h"
#include "engine/ui/RectTransform.h"
#include "store/StoreController.h"
#include "store/StoreItemUI.h"
#include "store/StorePanel.h"

void StorePage::Init(const std::vector<const StoreProduct*>& products) {
    storeItemsList.clear();
    eng::ObjectPool* pool = eng::ObjectPools::Find(StorePanel::STORE_ITEM_POOL_NAME);
    auto* page = GetGameObject()->GetComponent<eng::RectTransform>();
    if (!pool || !page) return;
    const int selected = StoreController::GetSelectedProductSkinID(productType);

    // Rounded up: 7 products give (7 + 2) / 3 = 3 rows. An empty list still counts as one row, so
    // the height below is never divided by zero.
    const int rows = std::max(1, (static_cast<int>(products.size()) + kColumns - 1) / kColumns);
    const eng::Vec2 area = page->Size();
    // Never smaller than a finger, even on a window made very wide.
    const float tile = std::max(kMinTile, std::min({kMaxTile, (area.x - kGap * (kColumns - 1)) / kColumns,
                                                    (area.y - kGap * static_cast<float>(rows - 1)) / static_cast<float>(rows)}));
    // Used to centre the block: with 300-unit tiles a row is 3 * 300 + 2 * 36 = 972 wide, so the
    // columns start at -486, -150 and 186 from the page's middle.
    const float rowWidth = kColumns * tile + (kColumns - 1) * kGap;
    for (size_t i = 0; i < products.size(); ++i) {
        eng::GameObject* object = pool->Take();
        auto* item = object ? object->GetComponent<StoreItemUI>() : nullptr;
        if (!item) continue;
        storeItemsList.push_back(item);
        // Reached by the tab's catalogue order: page/item0, page/item1, ...
        object->name = "item" + std::to_string(i);
        object->GetTransform().SetParent(GetTransform(), false);
        object->GetTransform().SetLocalScale(eng::Vec3(1));
        auto* rect = object->GetComponent<eng::RectTransform>();
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta({tile, tile});
        rect->SetAnchoredPosition({-rowWidth / 2 + static_cast<float>(column) * (tile + kGap),
                                   -static_cast<float>(row) * (tile + kGap)});
        item->Init(products[i], products[i]->id == selected);
    }
}

void StorePage::UpdatePage() {
    const int selected = StoreController::GetSelectedProductSkinID(productType);
    for (StoreItemUI* item : storeItemsList)
        if (item->ProductRef) item->UpdateItem(item->ProductRef->id == selected);
}
