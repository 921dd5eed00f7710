/*
 * Assembles the store's database from the car and environment skin names, the kind tables and the
 * prices set here. The product builders return owning pointers, which one static vector keeps; the
 * database holds plain pointers into it. Both are made on the first call and shared by later ones.
 */
#include "content/StoreCatalogue.h"

#include <memory>
#include <string>
#include <vector>

#include "content/KindTable.h"
#include "content/cars/CarContent.h"
#include "content/environments/EnvironmentContent.h"
#include "content/icons/StoreIcons.h"
#include "content/meshes/Palettes.h"
#include "content/obstacles/ObstacleContent.h"
#include "store/CarSkinProduct.h"
#include "store/CommingSoonProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/StoreDatabase.h"

namespace {

constexpr int kCharacterSkinPrice = 500;
constexpr int kEnvironmentSkinPrice = 800;
constexpr int kCoinsForAdsAmount = 50;
// Tiles of the car tab that show more to come.
constexpr int kComingSoonTiles = 4;

std::unique_ptr<StoreProduct> MakeCarSkin(int id, const std::string& name) {
    auto skin = std::make_unique<CarSkinProduct>();
    skin->id = id;
    skin->productName = name;
    skin->unlockedIcon = CarSkinIconPath(name);
    // One model path per row, in table order, so the index of a model is the row of its kind.
    for (const CarKindRow& kind : CarKindTable()) skin->movableModels.push_back(CarModelPath(name, kind.name));
    return skin;
}

std::unique_ptr<StoreProduct> MakeEnvironmentSkin(int id, const std::string& name) {
    auto skin = std::make_unique<EnvironmentSkinProduct>();
    skin->id = id;
    skin->productName = name;
    skin->unlockedIcon = EnvironmentSkinIconPath(name);
    skin->skinModel = EnvironmentModelPath(name);
    for (const ObstacleKindRow& kind : ObstacleKindTable())
        skin->obstacleModels.push_back(ObstacleModelPath(name, kind.name));
    return skin;
}

std::unique_ptr<StoreProduct> MakeComingSoon(int id) {
    auto tile = std::make_unique<CommingSoonProduct>();
    tile->id = id;
    tile->productName = "Coming soon";
    tile->unlockedIcon = kComingSoonIconPath;
    return tile;
}

// Ids are kept in the players' records: a product keeps its id for ever, new ones take new ids
// (car skins from 0, environments from 20, placeholders from 90). The first car skin and the first
// environment are what a new player owns.
constexpr int kFirstEnvironmentId = 20;
// With these starts, car ids stay clear of the environments up to 20 names, and environment ids
// stay clear of the placeholders up to 70.
constexpr int kFirstComingSoonId = 90;

std::vector<std::unique_ptr<StoreProduct>> MakeProducts() {
    std::vector<std::unique_ptr<StoreProduct>> products;
    const std::vector<std::string>& cars = CarSkinNames();
    const std::vector<std::string>& environments = EnvironmentSkinNames();
    // The id is the position in the name list, so inserting or reordering names would shift the
    // ids of those behind; new names belong at the end.
    for (size_t i = 0; i < cars.size(); ++i) products.push_back(MakeCarSkin(static_cast<int>(i), cars[i]));
    // Needs at least one car skin name, since front() on an empty vector is undefined. It must
    // also run before other products are added.
    products.front()->isDefault = true;
    for (int i = 0; i < kComingSoonTiles; ++i) products.push_back(MakeComingSoon(kFirstComingSoonId + i));
    for (size_t i = 0; i < environments.size(); ++i) {
        // The third environment, i = 2, gets id 22.
        products.push_back(MakeEnvironmentSkin(kFirstEnvironmentId + static_cast<int>(i), environments[i]));
        if (i == 0) products.back()->isDefault = true;
    }
    return products;
}

} // namespace

const StoreDatabase& StoreCatalogue() {
    // Declared before the database so that it is destroyed after it, and never changed once built:
    // the raw pointers below depend on these objects.
    static const std::vector<std::unique_ptr<StoreProduct>> products = MakeProducts();
    static const StoreDatabase database = [] {
        StoreDatabase d;
        for (const auto& product : products) d.products.push_back(product.get());
        d.characterSkinPrice = kCharacterSkinPrice;
        d.environmentSkinPrice = kEnvironmentSkinPrice;
        d.coinsForAdsAmount = kCoinsForAdsAmount;
        return d;
    }();
    return database;
}
