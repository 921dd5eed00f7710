#pragma once
// An environment skin: the lot with its roads and panels, and one obstacle model per obstacle
// kind, indexed by the kind's shopIndex.
#include <string>
#include <vector>

#include "store/StoreProduct.h"

class EnvironmentSkinProduct : public StoreProduct {
public:
    EnvironmentSkinProduct() : StoreProduct(StoreProductType::EnvironmentSkin, BehaviourType::Default) {}

    std::string skinModel;                   // prefab path of the environment; it carries the EnvironmentController
    std::vector<std::string> obstacleModels; // prefab paths; entry i is the model of shopIndex i

    // None when index is outside obstacleModels.
    const std::string* GetObstacleObject(int index) const {
        return index >= 0 && index < static_cast<int>(obstacleModels.size())
                   ? &obstacleModels[static_cast<size_t>(index)]
                   : nullptr;
    }

    bool IsUnlocked() const override;
    bool CanBeUnlocked() const override { return true; }
    // Puts the environment round the lot on the next frame.
    void Unlock() const override;
};
