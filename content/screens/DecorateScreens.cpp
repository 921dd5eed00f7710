/*
 * Builds the room decoration screen: the bar with room name, progress and coins, the arrows
 * between rooms, the coin collecting corner and the window for choosing a furniture variant. The
 * builders run from BuildDecorateScreens and collect their pointers in a local Widgets, which is
 * handed to DecoratePanel once the tree stands. DecorateWindow gets its own parts directly in
 * BuildWindow. Decorative images give up their presses through NoPresses, so that a press reaches
 * the button or the room behind them.
 */
#include "content/screens/DecorateScreens.h"

#include <string>

#include "content/screens/Widgets.h"
#include "content/ui/UiKit.h"
#include "decoration/DecoratePanel.h"
#include "decoration/DecorateUIItem.h"
#include "decoration/DecorateWindow.h"
#include "decoration/RoomManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using eng::Vec2;

constexpr eng::Color kPill{0.16f, 0.13f, 0.26f, 0.85f};
constexpr eng::Color kTrack{0, 0, 0, 0.25f};
constexpr eng::Color kCard{0.95f, 0.93f, 0.98f, 1};
constexpr eng::Color kOutline{1, 0.82f, 0.2f, 1};
constexpr float kSideButton = 130;
// With the gap a tile takes 290 units, so three tiles span 820 and fit the window's 1040 unit
// frame.
constexpr float kTile = 240;
constexpr float kTileGap = 50;
constexpr float kWindowHeight = 620;

Layout Centre(Vec2 size, Vec2 position) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position}; }
// The value is added to the parent's size and split between both sides: -16 leaves a margin of 8
// at each edge, and 28 reaches 14 beyond it.
Layout Stretch(Vec2 grow = {0, 0}) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, grow, {0, 0}}; }
// Here y runs from the parent's top edge to the widget's centre, so it is negative for a widget
// inside the parent.
Layout TopCentre(Vec2 size, float y) { return {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, size, {0, y}}; }

void NoPresses(eng::Image* image) { image->raycastTarget = false; }

// The panel's widgets while they are built (see BuildDecorateScreens).
struct Widgets {
    eng::Button *btnBack = nullptr, *btnforward = nullptr, *btnbehind = nullptr, *btnStore = nullptr,
                *btnCollectCoin = nullptr;
    eng::GameObject *forwardLock = nullptr, *txtContent = nullptr;
    eng::Text *txtCoinNum = nullptr, *txtRoomName = nullptr, *txtRoomProcess = nullptr, *txtCollectCoin = nullptr,
              *txtBtnCollectCoin = nullptr, *txtRefreshTime = nullptr;
    eng::Image* imageRoomProcess = nullptr;
    DecorateWindow* decorateWindow = nullptr;

    // Copies the pointers only; the objects stay in the tree. A widget added to this struct needs
    // a line here too, or the panel never receives it.
    void HandTo(DecoratePanel& panel) const {
        panel.btnBack = btnBack;
        panel.btnforward = btnforward;
        panel.btnbehind = btnbehind;
        panel.btnStore = btnStore;
        panel.btnCollectCoin = btnCollectCoin;
        panel.forwardLock = forwardLock;
        panel.txtContent = txtContent;
        panel.txtCoinNum = txtCoinNum;
        panel.txtRoomName = txtRoomName;
        panel.txtRoomProcess = txtRoomProcess;
        panel.txtCollectCoin = txtCollectCoin;
        panel.txtBtnCollectCoin = txtBtnCollectCoin;
        panel.txtRefreshTime = txtRefreshTime;
        panel.imageRoomProcess = imageRoomProcess;
        panel.decorateWindow = decorateWindow;
    }
};

// The text widgets start with placeholder values or empty, and their pointers are kept for the
// panel to fill in.
void BuildTopBar(eng::GameObject* root, Widgets* panel) {
    panel->btnBack = kit::AddIconButton(root, "btnBack", {{0, 1}, {0, 1}, {0.5f, 0.5f}, Vec2(kSideButton), {95, -95}},
                                        Icon::Back, kit::kOrange);
    // The name and the progress stand in a row of their own under the back button and the coins.
    panel->txtRoomName = kit::AddTitle(root, "txtRoomName", TopCentre({640, 110}, -230), "", 72);

    eng::Image* track = kit::AddRounded(root, "progress", TopCentre({440, 52}, -320), kTrack);
    NoPresses(track);
    eng::Image* fill = AddRect(track->GetGameObject(), "imageRoomProcess", Stretch({-16, -16}))->AddComponent<eng::Image>();
    fill->color = kit::kGreen;
    // A filled image shows just a share of its width: an amount of 0.25 shows 106 of the bar's 424
    // units. It starts at 0, so no progress shows before the panel sets it.
    fill->type = eng::ImageType::Filled;
    fill->fillMethod = eng::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    NoPresses(fill);
    panel->imageRoomProcess = fill;
    // Added after the fill, so the count is drawn over the green.
    panel->txtRoomProcess = AddText(track->GetGameObject(), "txtRoomProcess", Stretch(), "0/0", 36);

    eng::Image* coins = kit::AddRounded(root, "coins", {{1, 1}, {1, 1}, {1, 0.5f}, {250, 86}, {-30, -95}}, kPill);
    NoPresses(coins);
    kit::AddIcon(coins->GetGameObject(), "icon", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {104, 104}, {4, 0}}, Icon::Coin);
    // Narrowed by 80 and moved 30 to the right, the text runs from 70 to 240 in the 250 unit pill
    // and clears the coin, which ends at 56.
    panel->txtCoinNum =
        AddText(coins->GetGameObject(), "txtCoinNum", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, 0}, {30, 0}}, "0", 46);
}

// The arrows to the rooms before and after, either side of the room's name, above the room.
void BuildRoomButtons(eng::GameObject* root, Widgets* panel) {
    panel->btnbehind = kit::AddIconButton(root, "btnbehind", {{0, 1}, {0, 1}, {0.5f, 0.5f}, Vec2(110), {85, -260}},
                                          Icon::Back, kit::kBlue);
    panel->btnforward = kit::AddIconButton(root, "btnforward", {{1, 1}, {1, 1}, {0.5f, 0.5f}, Vec2(110), {-85, -260}},
                                           Icon::Back, kit::kBlue);
    // The same arrow, pointing the other way.
    kit::IconOf(panel->btnforward)->GetGameObject()->GetTransform().SetLocalEulerAngles({0, 0, 180});
    // The badge hangs on the button's face and not on its icon, so the half turn given to the
    // arrow does not turn the lock.
    panel->forwardLock = kit::AddBadge(kit::FaceOf(panel->btnforward), "forwardLock", kit::BadgeAt({1, 0}, 56), kit::kGrey,
                                       Icon::Lock);
}

void BuildCollect(eng::GameObject* root, Widgets* panel) {
    eng::Image* box = kit::AddRounded(root, "coinBox", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {320, 120}, {200, 330}}, kPill);
    NoPresses(box);
    // The count takes the upper half of the box and the time the lower half, each moved a few
    // units towards the middle.
    panel->txtCollectCoin = AddText(box->GetGameObject(), "txtCollectCoin", {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -4}},
                                    "0/0", 40);
    panel->txtRefreshTime = AddText(box->GetGameObject(), "txtRefreshTime", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 6}},
                                    "00:00:00", 40);

    eng::Button* collect =
        kit::AddButton(root, "btnCollectCoin", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {320, 170}, {200, 165}}, "", kit::kGreen);
    eng::GameObject* face = kit::FaceOf(collect);
    // The coin and the amount are anchored to the same line, 62% up the face, so they stay level
    // if the button's height changes; the caption keeps to the lowest 30%.
    kit::AddIcon(face, "coinIcon", {{0.5f, 0.62f}, {0.5f, 0.62f}, {0.5f, 0.5f}, {76, 76}, {-60, 0}}, Icon::Coin);
    panel->txtBtnCollectCoin = AddText(face, "txtBtnCollectCoin", {{0.5f, 0.62f}, {0.5f, 0.62f}, {0.5f, 0.5f}, {160, 76}, {40, 0}},
                                       "0", 54);
    AddText(face, "caption", {{0, 0}, {1, 0.3f}, {0.5f, 0.5f}, {0, 0}, {0, 14}}, "COLLECT", 36);
    panel->btnCollectCoin = collect;
}

// A tile of the window: the gold frame round the variant tried, the card, the thumbnail. The
// tile's own clear image takes the presses.
DecorateUIItem* AddTile(eng::GameObject* frame, int id) {
    // Centres a row of three: ids 0, 1 and 2 give x = -290, 0 and 290. Another number of variants
    // would need another offset, or the row would sit off centre.
    const float x = (static_cast<float>(id) - 1) * (kTile + kTileGap);
    eng::GameObject* root = AddRect(frame, "item" + std::to_string(id), {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, Vec2(kTile), {x, -280}});
    root->AddComponent<eng::Image>()->color = {1, 1, 1, 0};
    auto* item = root->AddComponent<DecorateUIItem>();
    item->id = id;
    // Added before the card and larger by 14 units on each side, so just a gold rim shows round
    // the card. It starts hidden, as no variant is chosen yet.
    item->selectFrame = kit::AddRounded(root, "selectFrame", Stretch({28, 28}), kOutline);
    NoPresses(item->selectFrame);
    item->selectFrame->GetGameObject()->SetActive(false);
    NoPresses(kit::AddRounded(root, "card", Stretch(), kCard));
    item->imageFurniture = AddRect(root, "imageFurniture", Centre(Vec2(DecorateUIItem::kThumbnailSide), {0, 0}))
                               ->AddComponent<eng::Image>();
    NoPresses(item->imageFurniture);
    item->btnSelect = root->AddComponent<eng::Button>();
    return item;
}

// The tiles are made before the DecorateWindow component is added, and their pointers are then
// moved into it.
DecorateWindow* BuildWindow(eng::GameObject* root) {
    // Hangs from the bottom edge, all of it below the screen, until it is raised.
    eng::GameObject* window = AddRect(root, "DecorateWindow", {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {1080, kWindowHeight}, {0, 0}});
    // From the top of the 620 unit frame the price takes 30 to 120, the tiles 160 to 400 and the
    // buttons 445 to 575. The gold rims reach 14 further, so little room is left between tiles and
    // buttons.
    eng::GameObject* frame = kit::AddPanel(window, "frame", Stretch({-40, 0}), kit::kPanelColor);

    eng::GameObject* cost = kit::AddRounded(frame, "costText", TopCentre({300, 90}, -75), kPill)->GetGameObject();
    NoPresses(cost->GetComponent<eng::Image>());
    kit::AddIcon(cost, "coinIcon", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {84, 84}, {50, 0}}, Icon::Coin);
    eng::Text* price = AddText(cost, "txtCost", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, 0}, {45, 0}}, "0", 52);

    std::vector<DecorateUIItem*> items;
    // Tiles are added in order of id, so a tile's position in the list equals its id.
    for (int id = 0; id < RoomManager::kVariants; ++id) items.push_back(AddTile(frame, id));

    auto* component = window->AddComponent<DecorateWindow>();
    // This is the whole pill with its coin and not just the text, so hiding it removes the price
    // altogether; the number itself is txtCost.
    component->costText = cost;
    component->txtCost = price;
    component->items = std::move(items);
    // The two buttons are 400 wide and centred 230 either side of the middle, which leaves 60
    // units between them.
    component->btnBack = kit::AddButton(frame, "btnBack", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {400, 130}, {-230, 110}},
                                        "Cancel", kit::kRed);
    component->btnSure = kit::AddButton(frame, "btnSure", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {400, 130}, {230, 110}},
                                        "OK", kit::kGreen);
    return component;
}

} // namespace

// The coinBox is made by the caller; the panel just keeps the pointer, so it must outlive the
// panel's use of it.
void BuildDecorateScreens(eng::GameObject* canvas, CollectRefresh* coinBox) {
    eng::GameObject* root = AddRect(canvas, "DecoratePanel", kFullScreen);
    // The panel hides its object as it wakes; what is built under a hidden object would take its
    // place anew when it first shows. So the widgets come first, and the panel takes them over.
    Widgets widgets;
    Widgets* panel = &widgets;
    BuildTopBar(root, panel);
    BuildRoomButtons(root, panel);
    BuildCollect(root, panel);
    panel->btnStore = kit::AddIconButton(root, "btnStore", {{1, 0}, {1, 0}, {0.5f, 0.5f}, Vec2(150), {-130, 200}}, Icon::Star,
                                         kit::kPurple);
    AddText(root, "iconsCaption", {{1, 0}, {1, 0}, {0.5f, 0.5f}, {220, 60}, {-130, 90}}, "ICONS", 36);
    // Added after the other widgets, so the raised window covers those it overlaps, such as the
    // collect button.
    panel->decorateWindow = BuildWindow(root);
    // Over the window, and moving with it.
    eng::Text* caption = kit::AddTitle(panel->decorateWindow->GetGameObject(), "txtContent",
                                       {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {1000, 100}, {0, 80}}, "Tap a style to try it on!", 56);
    // AddTitle returns the text inside a holder object. The holder is what gets shown and hidden,
    // so that everything under it goes together.
    panel->txtContent = caption->GetTransform()->Parent()->GetGameObject();
    // With the window lowered, its top edge lies on the bottom of the screen and the caption,
    // centred 80 above, would still be seen from 30 to 130 units up. It therefore has to be hidden
    // separately from the window's movement.
    panel->txtContent->SetActive(false);
    auto* component = root->AddComponent<DecoratePanel>();
    // The pointers arrive after AddComponent has returned, so they are not yet set while the
    // component is being added.
    widgets.HandTo(*component);
    component->collectRefresh = coinBox;
}
