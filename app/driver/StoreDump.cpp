/*
 * Describes the store from two sides: what the save data and the panel say, and which skins are
 * really in use on the lot. The store section mixes saved and static values, which need no panel,
 * with labels and tiles, which are empty without one. The skins section sets the products chosen
 * in the game controller beside the template paths of the pools with active objects, so a skin
 * that was selected but not yet applied shows up as a difference.
 */
#include "app/driver/StoreDump.h"

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ObjectPool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "level/LevelPoolHandler.h"
#include "screens/StoreRewardPanel.h"
#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/StoreController.h"
#include "store/StoreItemUI.h"
#include "store/StorePage.h"
#include "store/StorePanel.h"

namespace {

template <class Panel>
bool Shown() {
    Panel* panel = Panel::GetInstance();
    return panel && panel->GetGameObject()->ActiveInHierarchy();
}

// Only CharacterSkin is compared; every other type is named "environments".
std::string TabName(StoreProductType type) { return type == StoreProductType::CharacterSkin ? "cars" : "environments"; }

std::string NameOf(const StoreProduct* product) { return product ? product->productName : ""; }

// "Cars/Neon/Car1x2" gives "Neon".
std::string SkinOfPath(const std::string& path) {
    // With one slash, as in "Cars/Neon", second is npos and the oversized length is cut at the end
    // of the string, giving "Neon". With no slash the whole path is returned.
    size_t first = path.find('/');
    size_t second = path.find('/', first + 1);
    return first == std::string::npos ? path : path.substr(first + 1, second - first - 1);
}

// The skins of the models that are out of their pools now: on the lot, or driving away.
template <class Pools>
DumpJson SkinsInUse(const Pools& pools) {
    // The set merges pools of different kinds that share a skin and sorts the names, so the output
    // does not depend on the order of the pools.
    std::set<std::string> skins;
    for (const auto& [kind, pool] : pools)
        if (pool && pool->ActiveCount() > 0) skins.insert(SkinOfPath(pool->TemplatePath()));
    return DumpJson(std::vector<std::string>(skins.begin(), skins.end()));
}

DumpJson Tiles(const StorePanel* panel) {
    DumpJson tiles = DumpJson::array();
    if (!panel || !panel->page) return tiles;
    for (const StoreItemUI* item : panel->page->storeItemsList) {
        // Hidden tiles and tiles without a product are skipped, so the array can be shorter than
        // the page's list and a position in it is not a position on the page.
        if (!item->GetGameObject()->ActiveInHierarchy() || !item->ProductRef) continue;
        // The tile itself is known to be active in the hierarchy by now, so the lock is judged by
        // its own active flag alone. The outline is switched as a component, hence the test of
        // Enabled instead of the object's state.
        tiles.push_back({{"name", item->GetGameObject()->name},
                         {"id", item->ProductRef->id},
                         {"product", item->ProductRef->productName},
                         {"icon", item->productImage ? item->productImage->sprite : ""},
                         {"locked", item->lockImage && item->lockImage->GetGameObject()->ActiveSelf()},
                         {"outline", item->outlineImage && item->outlineImage->Enabled()}});
    }
    return tiles;
}

DumpJson StoreSection() {
    const StorePanel* panel = StorePanel::GetInstance();
    const StoreRewardPanel* reward = StoreRewardPanel::GetInstance();
    const StoreSaveData& data = StoreController::savedData;
    // Without a panel the tab falls back to the car skins, so "tab" then reads "cars" while
    // "shown" is false.
    const StoreProductType tab = panel ? panel->currentProductType : StoreProductType::CharacterSkin;
    auto text = [](const eng::Text* label) { return label ? label->text : std::string(); };
    // Prices and counters are asked for both product types whatever the tab. There are two price
    // labels, though, and only the one belonging to the current tab is reported, so the text must
    // be compared with the price of that same type.
    DumpJson store{
        {"shown", Shown<StorePanel>()},
        {"tab", TabName(tab)},
        {"owned", data.unlockedProductsIds},
        {"selected", {{"car", data.selectedCharacterSkinId}, {"environment", data.selectedEnvironmentSkinId}}},
        {"prices",
         {{"car", StorePanel::RandomUnlockPrice(StoreProductType::CharacterSkin)},
          {"environment", StorePanel::RandomUnlockPrice(StoreProductType::EnvironmentSkin)}}},
        {"counters",
         {{StorePanel::kSkinCountKey, StorePanel::UnlockCount(StoreProductType::CharacterSkin)},
          {StorePanel::kEnvironmentCountKey, StorePanel::UnlockCount(StoreProductType::EnvironmentSkin)}}},
        {"texts",
         {{"coins", text(panel ? panel->txtNowCoins : nullptr)},
          {"price", text(panel ? (tab == StoreProductType::CharacterSkin ? panel->unlockRandomPriceText1
                                                                         : panel->unlockRandomPriceText2)
                               : nullptr)}}},
        {"tiles", Tiles(panel)},
        {"reward", {{"shown", Shown<StoreRewardPanel>()},
                    {"icon", reward && reward->imageCar ? reward->imageCar->sprite : ""}}},
    };
    return store;
}

DumpJson SkinsSection() {
    const EnvironmentController* environment = LevelController::Environment;
    // "environment" names the chosen product, while "lot" is the name of the object that stands in
    // the scene, or an empty string when no environment is loaded.
    return DumpJson{{"car", NameOf(GameController::CharacterSkinProduct())},
                    {"environment", NameOf(GameController::EnvironmentSkinProduct())},
                    {"lot", environment ? environment->GetGameObject()->name : ""},
                    {"cars", SkinsInUse(LevelPoolHandler::movablePools)},
                    {"obstacles", SkinsInUse(LevelPoolHandler::obstaclePools)}};
}

} // namespace

void AddStoreSections(StateDump& dump) {
    dump.Add("store", StoreSection);
    dump.Add("skins", SkinsSection);
}
