#pragma once
// The skin store: a page of product tiles of the tab shown (cars or environments), the player's
// coins, a button that unlocks a random locked product of the tab for a rising price, a button
// that grants 50 coins, and a back button. A won product is shown by StoreRewardPanel.
//
// The price of a random unlock is the tab's base price plus 100 for every random unlock bought
// on that tab before: "SkinCount" counts the car tab's, "EnviornmentCount" the environment tab's
// (both kept in the preference store).
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/framework/BasePanel.h"
#include "foundation/framework/EventConnection.h"
#include "store/StoreProduct.h"

class StorePage;

namespace eng {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace eng

class StorePanel : public BasePanel<StorePanel> {
public:
    static constexpr const char* STORE_ITEM_POOL_NAME = "StoreItem";
    static constexpr const char* kSkinCountKey = "SkinCount";
    static constexpr const char* kEnvironmentCountKey = "EnviornmentCount"; // spelled so: a stored key
    static constexpr int kPriceStep = 100;
    static constexpr int kPooledTiles = 15;
    static constexpr int kAdsCoins = 50;
    static constexpr float kFadeDuration = 0.2f;

    eng::Text* txtNowCoins = nullptr;
    eng::Text* unlockRandomPriceText1 = nullptr; // the car tab's price, shown on the car tab
    eng::Text* unlockRandomPriceText2 = nullptr; // the environment tab's price, shown on that tab
    eng::Button* btnBack = nullptr;
    eng::Button* btnRandomGet = nullptr;
    eng::Button* btnAdsGetCoin = nullptr;
    eng::Button* btnTabCars = nullptr;
    eng::Button* btnTabEnvironments = nullptr;
    eng::Image* tabCarsMark = nullptr;         // lit under the tab shown
    eng::Image* tabEnvironmentsMark = nullptr;
    eng::RectTransform* bottomPos = nullptr;
    eng::RectTransform* upPos = nullptr;
    eng::RectTransform* scrollview = nullptr;
    std::string storeItemPrefab; // prefab path of a tile
    StoreProductType currentProductType = StoreProductType::CharacterSkin;
    StorePage* page = nullptr;

    // Fits the page to the screen, makes the tile pool, subscribes to the store's selection, binds
    // the buttons and hides the panel, on the first frame (before any button can be pressed).
    void Start() override;
    // Rebuilds the page of the tab shown, refreshes the coins and prices, and fades in.
    void ShowMe() override;
    // Fades out, then hides.
    void HideMe() override;
    // Shows the other tab's products (the page is rebuilt).
    void ShowTab(StoreProductType type);

    void OnNewSkinSelected(const StoreProduct* product);

    // The price of a random unlock on a tab now.
    static int RandomUnlockPrice(StoreProductType type);
    static int UnlockCount(StoreProductType type);

private:
    void FitScrollArea();
    void Refresh();
    void RefreshCoinsAndPrices();
    void RandomGet();
    void AdsGetCoin();
    void Back();

    std::map<StoreProductType, std::vector<const StoreProduct*>> productsDic;
    std::vector<eng::Image*> images;
    std::unordered_map<const eng::Image*, float> shownAlpha_; // each image's own alpha when shown
    EventConnection updateCoin_;
};
