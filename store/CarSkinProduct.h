#pragma once
// A car skin: one car model per car kind, indexed by the kind's shopIndex.
#include <string>
#include <vector>

#include "store/StoreProduct.h"

class CarSkinProduct : public StoreProduct {
public:
    CarSkinProduct() : StoreProduct(StoreProductType::CharacterSkin, BehaviourType::Default) {}

    std::vector<std::string> movableModels; // prefab paths; entry i is the model of shopIndex i

    // None when index is outside movableModels.
    const std::string* GetMovableObject(int index) const {
        return index >= 0 && index < static_cast<int>(movableModels.size()) ? &movableModels[static_cast<size_t>(index)]
                                                                              : nullptr;
    }

    bool IsUnlocked() const override;
    bool CanBeUnlocked() const override { return true; }
    // Puts the skin on every car at once.
    void Unlock() const override;
};
