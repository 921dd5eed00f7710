/*
 * Builds the shop screen, the pop-up that shows a newly won skin, and the tile the shop is filled
 * with. The shop's widgets go into the fields of StorePanel and StorePage, while tiles are not
 * placed here: the panel gets only the name of the tile prefab. That name has to be registered
 * through RegisterStoreScreenContent before a tile can be made from it. The reward pop-up is
 * created after the shop, so it is drawn over it.
 */
#include "content/screens/StoreScreens.h"

#include "content/screens/Widgets.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "store/StoreItemUI.h"
#include "store/StorePage.h"
#include "store/StorePanel.h"
#include "screens/StoreRewardPanel.h"

namespace {

constexpr eng::Color kBackground{0.17f, 0.2f, 0.36f, 1};
constexpr eng::Color kPill{0.1f, 0.12f, 0.24f, 0.85f};
constexpr eng::Color kCard{0.95f, 0.93f, 0.98f, 1};
constexpr eng::Color kOutline{1, 0.82f, 0.2f, 1};
constexpr eng::Color kLockCover{0.1f, 0.11f, 0.2f, 0.6f};
constexpr eng::Color kMark{1, 0.82f, 0.2f, 1};
constexpr eng::Color kDimColor{0, 0, 0, 0.6f};
constexpr eng::Color kShineColor{1, 0.88f, 0.35f, 0.5f};

// The bars above and below the page, measured from the top and the bottom of the screen.
constexpr float kTopBar = 430;
// This bar and the top one bound the page: on a canvas 1920 units tall, 1920 - 430 - 380 leaves
// 1110 for it.
constexpr float kBottomBar = 380;
constexpr float kSideMargin = 60;

Layout Centre(eng::Vec2 size, eng::Vec2 position) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position}; }
// Fills the parent and adds grow to its size, half on each side; the default matches the parent
// exactly.
Layout Stretch(eng::Vec2 grow = {0, 0}) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, grow, {0, 0}}; }

// The outline round the card (shown on the selected tile), the card, the picture, and the lock
// over a product not owned. The tile's own image is clear: it takes the presses.
eng::GameObject* BuildTile() {
    // The template has no parent; whoever makes a tile from it decides where it goes.
    eng::GameObject* root = AddRect(nullptr, "StoreItem", Centre({260, 260}, {0, 0}));
    root->AddComponent<eng::Image>()->color = {1, 1, 1, 0};
    auto* item = root->AddComponent<StoreItemUI>();
    // 28 larger than the tile, so a rim of 14 shows on each side once the card, created next,
    // covers the middle.
    item->outlineImage = kit::AddRounded(root, "outlineImage", Stretch({28, 28}), kOutline);
    kit::AddRounded(root, "card", Stretch(), kCard)->raycastTarget = false;
    // Anchors at 6 and 94 percent keep the picture in proportion to the tile: about 229 of 260
    // units.
    item->productImage = AddRect(root, "productImage", {{0.06f, 0.06f}, {0.94f, 0.94f}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                             ->AddComponent<eng::Image>();
    item->productImage->raycastTarget = false;
    item->lockImage = kit::AddRounded(root, "lockImage", Stretch(), kLockCover);
    item->lockImage->raycastTarget = false;
    // A child of the cover, so hiding the cover hides the padlock too. It takes 40 percent of the
    // cover, 104 units on this tile.
    kit::AddIcon(item->lockImage->GetGameObject(), "lock", {{0.3f, 0.3f}, {0.7f, 0.7f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                 Icon::Lock);
    item->comingSoonLabel =
        AddText(root, "comingSoon", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 14}}, "SOON", 40)->GetGameObject();
    auto* button = root->AddComponent<eng::Button>();
    // The lambda captures the item made in this same call, so each tile built here reports presses
    // to its own StoreItemUI.
    button->onClick.AddListener(*item, [item] { item->OnClick(); });
    return root;
}

// A tab button with the mark that lights under it while its tab is shown.
eng::Button* AddTab(eng::GameObject* parent, const std::string& name, float x, const std::string& caption,
                    eng::Image*& mark) {
    // With x at -230 and 230 the tabs span -450 to -10 and 10 to 450, leaving 20 between them.
    const Layout at{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {440, 120}, {x, -290}};
    eng::Button* tab = kit::AddButton(parent, name, at, caption, kit::kBlue, 48);
    // Hangs below the button, ending 384 units under the top of the screen, still inside the 430
    // tall top bar. The pointer goes out through the reference into the panel's field.
    mark = kit::AddRounded(tab->GetGameObject(), "mark", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {300, 16}, {0, -26}}, kMark);
    mark->raycastTarget = false;
    return tab;
}

void BuildStorePanel(eng::GameObject* canvas) {
    eng::GameObject* root = AddRect(canvas, "StorePanel", kFullScreen);
    // Fully opaque, so the shop hides the game behind it instead of dimming it.
    root->AddComponent<eng::Image>()->color = kBackground;

    // This and bottomPos are markers without an image: they follow the top and bottom screen edges
    // and tell the panel where the page may begin and end.
    auto* upPos = AddRect(root, "upPos", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {10, 10}, {0, -kTopBar}})
                      ->GetComponent<eng::RectTransform>();
    auto* bottomPos = AddRect(root, "bottomPos", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {10, 10}, {0, kBottomBar}})
                          ->GetComponent<eng::RectTransform>();

    eng::Button* back = kit::AddIconButton(root, "btnBack", {{0, 1}, {0, 1}, {0.5f, 0.5f}, {130, 130}, {95, -95}},
                                           Icon::Back, kit::kOrange);
    kit::AddTitle(root, "title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {520, 140}, {0, -95}}, "SHOP", 96);
    eng::GameObject* pill = kit::AddRounded(root, "coins", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {280, 100}, {-180, -95}}, kPill)
                                ->GetGameObject();
    kit::AddIcon(pill, "coinIcon", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {84, 84}, {50, 0}}, Icon::Coin);
    // Runs from 95 to 275 inside the 280 wide pill, just right of the coin, which ends at 92.
    eng::Text* coins = AddText(pill, "txtNowCoins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, 0}, {45, 0}}, "0", 56);

    auto* panel = root->AddComponent<StorePanel>();
    panel->btnBack = back;
    panel->txtNowCoins = coins;
    panel->btnTabCars = AddTab(root, "btnTabCars", -230, "CARS", panel->tabCarsMark);
    panel->btnTabEnvironments = AddTab(root, "btnTabEnvironments", 230, "PLACES", panel->tabEnvironmentsMark);

    // Hangs from the top bar; its height is fitted to the screen when the panel wakes.
    eng::GameObject* scroll = AddRect(root, "scrollview", {{0, 1}, {1, 1}, {0.5f, 1}, {-2 * kSideMargin, 1000}, {0, -kTopBar}});
    // Stretched over the scroll view, so the page follows when the panel changes that height from
    // the provisional 1000.
    eng::GameObject* pageObject = AddRect(scroll, "page", Stretch());
    panel->page = pageObject->AddComponent<StorePage>();
    panel->scrollview = scroll->GetComponent<eng::RectTransform>();
    panel->upPos = upPos;
    panel->bottomPos = bottomPos;

    // Spans -450 to 150 across and the advert button 180 to 440, a gap of 30. Both reach 295 above
    // the screen's bottom edge, below the page's limit at 380.
    eng::Button* random = kit::AddButton(root, "btnRandomGet", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {600, 190}, {-150, 200}},
                                         "", kit::kGreen);
    eng::GameObject* face = kit::FaceOf(random);
    AddText(face, "caption", {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -6}}, "UNLOCK RANDOM", 50);
    kit::AddIcon(face, "coinIcon", {{0.5f, 0.25f}, {0.5f, 0.25f}, {0.5f, 0.5f}, {64, 64}, {-70, 8}}, Icon::Coin);
    const Layout price{{0.5f, 0.25f}, {0.5f, 0.25f}, {0.5f, 0.5f}, {200, 80}, {40, 8}};
    // The two price labels share one layout and start empty; they are alternatives for the same
    // spot, so only one should show at a time.
    panel->unlockRandomPriceText1 = AddText(face, "unlockRandomPriceText1", price, "", 52);
    panel->unlockRandomPriceText2 = AddText(face, "unlockRandomPriceText2", price, "", 52);
    panel->btnRandomGet = random;

    // The caption is made from StorePanel::kAdsCoins and follows that constant.
    eng::Button* ads = kit::AddButton(root, "btnAdsGetCoin", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {260, 190}, {310, 200}},
                                      "+" + std::to_string(StorePanel::kAdsCoins), kit::kOrange, Icon::Coin, 52);
    panel->btnAdsGetCoin = ads;
    panel->storeItemPrefab = kStoreItemPrefab;
}

// Makes its own dimmer and shine from this file's colours, not through PopupFrame, so a change to
// the look of the other pop-ups has to be repeated here.
void BuildStoreRewardPanel(eng::GameObject* canvas) {
    eng::GameObject* root = AddRect(canvas, "StoreRewardPanel", kFullScreen);
    root->AddComponent<eng::Image>()->color = kDimColor;
    eng::GameObject* frame = kit::AddPanel(root, "frame", Centre({820, 940}, {0, 0}), kit::kPanelColor);
    AddText(frame, "title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {760, 160}, {0, -40}}, "NEW SKIN!", 80)->color = kit::kInk;
    // Created before the picture to lie behind it; 640 against 440 leaves 100 units of shine on
    // each side.
    eng::GameObject* shine = AddRect(frame, "shineLight", Centre({640, 640}, {0, 40}));
    auto* shineImage = shine->AddComponent<eng::Image>();
    shineImage->sprite = kit::kShineSprite;
    shineImage->color = kShineColor;
    shineImage->raycastTarget = false;
    eng::Image* picture = AddRect(frame, "imageCar", Centre({440, 440}, {0, 40}))->AddComponent<eng::Image>();
    picture->raycastTarget = false;

    auto* panel = root->AddComponent<StoreRewardPanel>();
    panel->frame = &frame->GetTransform();
    panel->shineLight = &shine->GetTransform();
    panel->imageCar = picture;
    panel->btnClose = kit::AddButton(frame, "btnClose", Centre({560, 150}, {0, -330}), "GREAT!", kit::kGreen);
}

} // namespace

// Hands over the builder function, not a finished tile, so no object is made by this call itself.
void RegisterStoreScreenContent() { eng::Resources::RegisterPrefab(kStoreItemPrefab, &BuildTile); }

void BuildStoreScreens(eng::GameObject* canvas) {
    BuildStorePanel(canvas);
    BuildStoreRewardPanel(canvas);
}
