#pragma once
// One tile of the store: the product's picture, the outline that marks the selected product and
// the lock over a product not owned. Touching an owned tile selects its product.
#include "engine/core/Component.h"

class StoreProduct;

namespace eng {
class GameObject;
class Image;
} // namespace eng

class StoreItemUI : public eng::Component {
public:
    eng::Image* productImage = nullptr;
    eng::Image* outlineImage = nullptr;
    eng::Image* lockImage = nullptr; // shown (its object active) while the product is not owned
    eng::GameObject* comingSoonLabel = nullptr; // shown on the placeholder tiles
    const StoreProduct* ProductRef = nullptr;

    void Init(const StoreProduct* product, bool isSelected);
    void UpdateItem(bool isSelected);
    // Bound to the tile's button by its template. A locked tile does nothing.
    void OnClick();
};
