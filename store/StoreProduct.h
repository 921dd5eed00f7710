#pragma once
// The base of every product the store sells: car skins, environment skins and the placeholder
// tiles of what is still to come. The concrete class fixes the type and the behaviour.
#include <string>
#include <utility>
#include <vector>

enum class StoreProductType {
    CharacterSkin = 0, // car skins
    EnvironmentSkin = 1,
};
inline constexpr int kStoreProductTypeCount = 2;

enum class BehaviourType {
    Default = 0, // a real product
    Dummy = 1,   // a placeholder tile that can never be owned
};

struct StoreSpecialField {
    std::string name;
    std::string value;
};

class StoreProduct {
public:
    virtual ~StoreProduct() = default;

    int id = 0; // unique across the catalogue; the value kept in the save record and the settings
    std::string productName;
    std::string unlockedIcon; // sprite path of the picture on its tile and on the reward pop-up
    const StoreProductType type;
    const BehaviourType behaviourType;
    bool isDefault = false; // owned and selected on the first launch
    std::vector<StoreSpecialField> specialFields;

    virtual void Init() const {}
    virtual bool IsAvailable() const { return true; }
    virtual bool IsUnlocked() const { return false; }
    virtual bool CanBeUnlocked() const { return false; }
    // Applies the product once it is owned (a skin is put on the lot).
    virtual void Unlock() const {}

    // Empty when there is no field of that name.
    std::string GetSpecialFieldValue(const std::string& name) const {
        for (const StoreSpecialField& field : specialFields)
            if (field.name == name) return field.value;
        return {};
    }
    void SetSpecialFieldValue(const std::string& name, std::string value) {
        for (StoreSpecialField& field : specialFields)
            if (field.name == name) {
                field.value = std::move(value);
                return;
            }
        specialFields.push_back({name, std::move(value)});
    }

protected:
    StoreProduct(StoreProductType productType, BehaviourType behaviour) : type(productType), behaviourType(behaviour) {}
};
