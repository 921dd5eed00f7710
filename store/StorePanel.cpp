/*
 * Runs the store window: tabs, prices, purchases and the fade in and out. Start creates the tile
 * pool and the product lists that Refresh draws on, so it has to run before the panel is shown.
 * Refresh takes the tiles back from the page, updates the labels and lets the page lay out the
 * current tab; a purchase goes through RandomGet, which passes the won product to the reward
 * pop-up. The unlock counts live in the preference store and are read afresh for each price.
 */
#include "store/StorePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/io/PreferenceStore.h"
#include "engine/resources/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/framework/EventCenter.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "store/StoreController.h"
#include "store/StorePage.h"
#include "screens/GetCoinPanel.h"
#include "screens/StoreRewardPanel.h"

namespace {

const char* CountKey(StoreProductType type) {
    return type == StoreProductType::CharacterSkin ? StorePanel::kSkinCountKey : StorePanel::kEnvironmentCountKey;
}

int BasePrice(StoreProductType type) {
    const StoreDatabase* database = StoreController::Database();
    return database ? database->GetProductPrice(type) : 0;
}

} // namespace

int StorePanel::UnlockCount(StoreProductType type) { return eng::PreferenceStore::GetInt(CountKey(type), 0); }

// A base of 200 with 3 earlier unlocks gives 200 + 100 * 3 = 500. RandomGet computes the same sum
// itself, so the two must change together or the label stops matching the charge.
int StorePanel::RandomUnlockPrice(StoreProductType type) { return BasePrice(type) + kPriceStep * UnlockCount(type); }

void StorePanel::Start() {
    FitScrollArea();
    eng::ObjectPools::Create(STORE_ITEM_POOL_NAME, storeItemPrefab, kPooledTiles);
    StoreController::AddProductSelectedListener(StoreCallBack::Keyed(this, [this](const StoreProduct* product) {
        OnNewSkinSelected(product);
    }));
    if (const StoreDatabase* database = StoreController::Database()) productsDic = database->GetProductsDictionary();
    auto bind = [this](eng::Button* button, void (StorePanel::*handler)()) {
        if (button) button->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
    };
    bind(btnBack, &StorePanel::Back);
    bind(btnRandomGet, &StorePanel::RandomGet);
    bind(btnAdsGetCoin, &StorePanel::AdsGetCoin);
    if (btnTabCars) btnTabCars->onClick.AddListener(*this, [this] {
        GameAudioController::PlayButtonAudio();
        ShowTab(StoreProductType::CharacterSkin);
    });
    if (btnTabEnvironments) btnTabEnvironments->onClick.AddListener(*this, [this] {
        GameAudioController::PlayButtonAudio();
        ShowTab(StoreProductType::EnvironmentSkin);
    });
    updateCoin_ = EventCenter::GetInstance()->AddEventListener("UpdateCoin", this, [this] {
        if (txtNowCoins) txtNowCoins->text = std::to_string(GameController::CoinsCount());
    });
    RefreshCoinsAndPrices();
    GetGameObject()->SetActive(false);
}

// The page fills the screen's height between the top and bottom bars, whatever the screen's shape.
void StorePanel::FitScrollArea() {
    if (!scrollview || !bottomPos || !upPos || eng::Screen::width <= 0) return;
    // The layout is taken as 1080 units wide, so a 1080 x 1920 screen is 1920 units high; with
    // bottomPos at y 200 and upPos at y -300 the area gets 1920 - 200 - 300 = 1420.
    const float height = 1080.0f * static_cast<float>(eng::Screen::height) / static_cast<float>(eng::Screen::width) -
                         bottomPos->AnchoredPosition().y + upPos->AnchoredPosition().y;
    scrollview->SetSizeWithCurrentAnchors(1, std::max(height, 0.0f));
}

void StorePanel::ShowMe() {
    Refresh();
    // Collected after Refresh, so the tiles just placed on the page fade in with the rest.
    images = GetGameObject()->GetComponentsInChildren<eng::Image>(true);
    // The first alpha seen for an image is the one kept: try_emplace leaves an existing entry
    // alone, so reopening the panel halfway through a fade does not record a half-faded value as
    // the image's own.
    for (eng::Image* image : images) {
        // Each image fades to its own alpha: the dimmed lock stays dimmed.
        float alpha = shownAlpha_.try_emplace(image, image->color.a).first->second;
        eng::Tweens::Kill(image);
        image->color.a = 0;
        eng::Tweens::Fade(image, alpha, kFadeDuration);
    }
    BasePanel<StorePanel>::ShowMe();
}

void StorePanel::HideMe() {
    // The list is empty if the panel was never shown, and then there would be no fade whose end
    // could hide it.
    if (images.empty()) {
        BasePanel<StorePanel>::HideMe();
        return;
    }
    for (size_t i = 0; i < images.size(); ++i) {
        eng::Image* image = images[i];
        eng::Tweens::Kill(image);
        image->color.a = shownAlpha_.try_emplace(image, image->color.a).first->second;
        eng::Tween fade = eng::Tweens::Fade(image, 0, kFadeDuration);
        // The fades all last equally long, so the last one alone carries the hiding; a callback on
        // each image would hide the panel once per image.
        if (i + 1 == images.size()) fade.OnComplete([this] { BasePanel<StorePanel>::HideMe(); });
    }
}

void StorePanel::ShowTab(StoreProductType type) {
    currentProductType = type;
    Refresh();
}

void StorePanel::Refresh() {
    // Tiles are switched off and moved under the pool's holder before the page asks for new ones;
    // left in place, the old tab's tiles would still lie under the page.
    if (eng::ObjectPool* pool = eng::ObjectPools::Find(STORE_ITEM_POOL_NAME))
        for (eng::GameObject* tile : pool->Instances()) {
            tile->SetActive(false);
            tile->GetTransform().SetParent(&pool->Holder()->GetTransform(), false);
        }
    RefreshCoinsAndPrices();
    const bool cars = currentProductType == StoreProductType::CharacterSkin;
    if (tabCarsMark) tabCarsMark->SetEnabled(cars);
    if (tabEnvironmentsMark) tabEnvironmentsMark->SetEnabled(!cars);
    if (page) {
        page->productType = currentProductType;
        // A type missing from the dictionary gets an empty list here and so a page without tiles.
        page->Init(productsDic[currentProductType]);
    }
}

void StorePanel::RefreshCoinsAndPrices() {
    if (txtNowCoins) txtNowCoins->text = std::to_string(GameController::CoinsCount());
    const bool cars = currentProductType == StoreProductType::CharacterSkin;
    if (unlockRandomPriceText1) {
        unlockRandomPriceText1->text = std::to_string(RandomUnlockPrice(StoreProductType::CharacterSkin));
        unlockRandomPriceText1->GetGameObject()->SetActive(cars);
    }
    if (unlockRandomPriceText2) {
        unlockRandomPriceText2->text = std::to_string(RandomUnlockPrice(StoreProductType::EnvironmentSkin));
        unlockRandomPriceText2->GetGameObject()->SetActive(!cars);
    }
}

void StorePanel::OnNewSkinSelected(const StoreProduct*) {
    if (page) page->UpdatePage();
}

// Each tab charges the price its label shows and counts its own unlocks.
void StorePanel::RandomGet() {
    GameAudioController::PlayButtonAudio();
    const StoreProductType type = currentProductType;
    const int count = UnlockCount(type);
    const int price = BasePrice(type) + kPriceStep * count;
    if (GameController::CoinsCount() < price) {
        // Too few coins: the offer of free coins comes up instead.
        if (GetCoinPanel* offer = GetCoinPanel::GetInstance()) offer->ShowMe();
        return;
    }
    // The product is drawn before any coins go, so a tab with everything owned costs nothing.
    const StoreDatabase* database = StoreController::Database();
    const StoreProduct* product = database ? database->GetRandomLockedProduct(type) : nullptr;
    if (!product) return;
    GameController::SpendCoins(price);
    StoreController::TryToBuyProduct(product);
    // Stored before the labels are refreshed, so they show the next price: with a base of 200 and
    // a count of 2 this unlock costs 400 and the label moves on to 500.
    eng::PreferenceStore::SetInt(CountKey(type), count + 1);
    RefreshCoinsAndPrices();
    // The coin count on the game screen follows.
    EventCenter::GetInstance()->EventTrigger("UpdateCoin");
    if (StoreRewardPanel* reward = StoreRewardPanel::GetInstance()) {
        reward->Init(product);
        reward->ShowMe();
    }
}

void StorePanel::AdsGetCoin() {
    GameAudioController::PlayButtonAudio();
    GameController::CollectCoins(kAdsCoins);
    if (txtNowCoins) txtNowCoins->text = std::to_string(GameController::CoinsCount());
    EventCenter::GetInstance()->EventTrigger("UpdateCoin");
}

void StorePanel::Back() {
    GameAudioController::PlayButtonAudio();
    HideMe();
}
