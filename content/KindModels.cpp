/*
 * Checks that the level kinds and the store's skins fit together. The catalogue's products are
 * sorted into car and environment skins, then car kinds are tried against the first and obstacle
 * kinds against the second, each gap adding a line to one shared list. An empty list means no gap
 * was found.
 */
#include "content/KindModels.h"

#include "content/StoreCatalogue.h"
#include "engine/resources/Resources.h"
#include "level/LevelDatabase.h"
#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/StoreDatabase.h"

namespace {

// A null path, a path that finds nothing and a path to another type of resource all count as no
// model.
bool IsPrefab(const std::string* path) {
    return path && std::holds_alternative<eng::Prefab*>(eng::Resources::Find(*path));
}

// Tries every kind with every skin, so 2 kinds and 3 skins can give up to 6 problems; with no
// skins it reports nothing. modelOf hides which getter a skin type uses.
template <class Kind, class Skin, class ModelOf>
void CheckKinds(const std::vector<Kind>& kinds, const char* label, const std::vector<const Skin*>& skins,
                ModelOf modelOf, std::vector<std::string>& problems) {
    for (const Kind& kind : kinds)
        for (const Skin* skin : skins)
            if (!IsPrefab(modelOf(*skin, kind.shopIndex)))
                problems.push_back(std::string("levels/kinds.json: ") + label + " '" + kind.name + "' (shopIndex " +
                                   std::to_string(kind.shopIndex) + ") has no model in the skin " + skin->productName);
}

} // namespace

std::vector<std::string> MissingKindModels(const LevelDatabase& database) {
    std::vector<const CarSkinProduct*> carSkins;
    std::vector<const EnvironmentSkinProduct*> environmentSkins;
    for (const StoreProduct* product : StoreCatalogue().products) {
        // Products of other types match neither cast and are left out.
        if (auto* car = dynamic_cast<const CarSkinProduct*>(product)) carSkins.push_back(car);
        if (auto* environment = dynamic_cast<const EnvironmentSkinProduct*>(product)) environmentSkins.push_back(environment);
    }
    std::vector<std::string> problems;
    CheckKinds(database.movableObjects, "car kind", carSkins,
               [](const CarSkinProduct& skin, int index) { return skin.GetMovableObject(index); }, problems);
    CheckKinds(database.obstacles, "obstacle kind", environmentSkins,
               [](const EnvironmentSkinProduct& skin, int index) { return skin.GetObstacleObject(index); }, problems);
    return problems;
}
