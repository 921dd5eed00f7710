#pragma once
// The base of every product the store sells. The concrete class fixes the type.
#include <string>

enum class StoreProductType {
    CharacterSkin = 0, // car skins
    EnvironmentSkin = 1,
};

class StoreProduct {
public:
    virtual ~StoreProduct() = default;

    int id = 0; // unique across the catalogue; the value kept in the selected-skin settings
    std::string productName;
    const StoreProductType type;

protected:
    explicit StoreProduct(StoreProductType productType) : type(productType) {}
};
