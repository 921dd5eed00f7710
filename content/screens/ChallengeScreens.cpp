/*
 * Builds the challenge list, the extra-life offer and the template of one list entry as trees of
 * UI objects, then leaves pointers to the parts in ChallengePanel, GetLivePanel and LevelUIItem.
 * The panel knows the entry template and the two tab looks by name only, and
 * RegisterChallengeScreenContent ties those names to the functions that make them, so it has to
 * run before the names are looked up. Siblings are drawn in the order they are added, so the order
 * of the Add calls decides what covers what and what gets a press.
 */
#include "content/screens/ChallengeScreens.h"

#include <string>

#include "content/screens/PopupFrame.h"
#include "content/screens/Widgets.h"
#include "content/ui/ShapeRaster.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/ChallengePanel.h"
#include "screens/GetLivePanel.h"
#include "screens/LevelUIItem.h"

namespace {

using eng::Vec2;

constexpr const char* kLevelItemPrefab = "LevelItem";
constexpr const char* kTabSelectedSprite = "UI/tabSelected";
constexpr const char* kTabOtherSprite = "UI/tabOther";

constexpr eng::Color kBackground{0.2f, 0.17f, 0.36f, 1};
constexpr eng::Color kPill{0.1f, 0.08f, 0.22f, 0.85f};
constexpr eng::Color kTabSelected{0.99f, 0.96f, 0.9f, 1};
constexpr eng::Color kTabOther{0.36f, 0.3f, 0.58f, 1};
constexpr eng::Color kEntryColor{0.3f, 0.55f, 0.95f, 1};
// Opaque, so the play button and its strips do not show through on a locked entry.
constexpr eng::Color kLockCover{0.32f, 0.31f, 0.42f, 1};
constexpr eng::Color kFailColor{0.9f, 0.35f, 0.3f, 1};
constexpr eng::Color kPassColor{1, 0.8f, 0.25f, 1};
constexpr eng::Color kPlayColor{0.3f, 0.78f, 0.4f, 1};

// The bar over the list: buttons, the lives and the tabs.
constexpr float kTopBar = 470;
// An entry is 40 units smaller than its cell both ways, which leaves a 40 unit gap between
// neighbours.
const Vec2 kEntrySize{270, 300};
const Vec2 kCellSize{310, 340};
constexpr int kColumns = 3;

// The fields of a Layout are the lower and upper anchors, the pivot, the size and the position.
// Where the two anchors differ along an axis, the size is added to the parent's instead of
// standing alone.
Layout Centre(Vec2 size, Vec2 position) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position}; }
Layout Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
// A strip along the bottom of the entry's face.
const Layout kStrip{{0, 0}, {1, 0}, {0.5f, 0}, {-24, 74}, {0, 16}};

// Draws a rounded square in coordinates from 0 to 1, inset by one pixel so that its edge does not
// touch the border of the bitmap. The corner radius of 0.375 comes to 36 of the 96 pixels.
eng::Sprite TabSprite(const char* name, eng::Color colour) {
    constexpr int kPixels = 96;
    ShapeRaster r(kPixels, kPixels);
    const float pixel = 1.0f / kPixels;
    r.Fill([&](Vec2 p) { return shape::Box(p, {0.5f, 0.5f}, Vec2(0.5f - pixel), 0.375f); }, colour);
    eng::Sprite sprite = r.ToSprite(name);
    // The border must stay wider than the 36 pixel corners, or slicing would stretch part of the
    // curve when the sprite is drawn at the tab's 440 by 120.
    sprite.border = eng::Vec4(40);
    return sprite;
}

// The strip lies on the button's face, so it gives up its own presses and leaves them to btnPlay.
eng::GameObject* AddStrip(eng::GameObject* face, const std::string& name, eng::Color colour) {
    eng::Image* strip = kit::AddRounded(face, name, kStrip, colour);
    strip->raycastTarget = false;
    return strip->GetGameObject();
}

// Makes one entry without a parent and with its number, move count and unlock text empty. The Lock
// and the three strips are left active here, so LevelUIItem has to choose what shows.
eng::GameObject* BuildLevelItem() {
    eng::GameObject* root = AddRect(nullptr, "LevelItem", Centre(kEntrySize, {0, 0}));
    auto* item = root->AddComponent<LevelUIItem>();

    eng::Button* play = kit::AddButton(root, "btnPlay", Stretch(), "", kEntryColor);
    eng::GameObject* face = kit::FaceOf(play);
    item->btnPlay = play;
    play->onClick.AddListener(*item, [item] { item->ButtonPlay(); });

    // The three strips share one layout and lie exactly over each other; with more than one
    // active, the last one added covers the rest.
    item->UnLockNotPlay = AddStrip(face, "UnLockNotPlay", kPlayColor);
    AddText(item->UnLockNotPlay, "caption", kFullScreen, "PLAY", 40);
    item->UnLockFail = AddStrip(face, "UnLockFail", kFailColor);
    AddText(item->UnLockFail, "caption", kFullScreen, "TRY AGAIN", 36);
    item->UnLockPass = AddStrip(face, "UnLockPass", kPassColor);
    // Anchored to the strip's top edge with its pivot at the bottom, so the star stands 4 units
    // above the strip and leaves the strip itself to the move count.
    kit::AddIcon(item->UnLockPass, "star", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {70, 70}, {0, 4}}, Icon::Star);
    item->txtMoveNum = AddText(item->UnLockPass, "txtMoveNum", kFullScreen, "", 30);
    item->txtMoveNum->color = kit::kInk;

    // Over the button, taking its presses: a locked entry cannot be played.
    eng::Image* lock = kit::AddRounded(root, "Lock", Stretch(), kLockCover);
    item->Lock = lock->GetGameObject();
    kit::AddIcon(item->Lock, "icon", Centre({110, 110}, {0, -10}), Icon::Lock);
    // On the 300 unit entry the lock icon ends 215 units from the top and this line begins at 216,
    // so making either one taller makes them overlap.
    item->txtUnLocklevel = AddText(item->Lock, "txtUnLocklevel", {{0, 0}, {1, 0}, {0.5f, 0}, {-20, 70}, {0, 14}}, "", 30);

    // Added after the Lock, so the number stays readable on a locked entry too.
    item->txtNumber = AddText(root, "txtNumber", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 110}, {0, -14}}, "", 84);
    return root;
}

// A tab: its image is the one the panel swaps between the selected and the other look.
eng::Button* AddTab(eng::GameObject* parent, const std::string& name, float x, const std::string& caption,
                    eng::Image*& image, eng::Text*& text) {
    // The tab spans 325 to 445 units below the top of the 470 unit bar. At x = -230 and 230 the
    // two tabs leave 20 units between them.
    eng::GameObject* o = AddRect(parent, name, {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {440, 120}, {x, -385}});
    image = o->AddComponent<eng::Image>();
    // No sprite is set here; sliced drawing suits the bordered sprites that TabSprite makes.
    image->type = eng::ImageType::Sliced;
    text = AddText(o, "caption", kFullScreen, caption, 52);
    auto* button = o->AddComponent<eng::Button>();
    button->transition = eng::ButtonTransition::ColorTint;
    button->colors.pressedColor = {0.85f, 0.85f, 0.85f, 1};
    button->SetTargetGraphic(image);
    return button;
}

// The pill is centred 95 units down, level with the back button. The time hangs below the pill's
// lower edge, outside its box, so it needs free space there.
void BuildLives(eng::GameObject* top, ChallengePanel* panel) {
    eng::Image* pill = kit::AddRounded(top, "lives", {{1, 1}, {1, 1}, {1, 0.5f}, {360, 110}, {-30, -95}}, kPill);
    pill->raycastTarget = false;
    eng::GameObject* lives = pill->GetGameObject();
    kit::AddIcon(lives, "heart", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {110, 110}, {10, 0}}, Icon::Heart);
    panel->txtLive = AddText(lives, "txtLive", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {150, 100}, {70, 0}}, "", 54);
    panel->txtTime = AddText(lives, "txtTime", {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {260, 56}, {-30, -4}}, "", 40);
    panel->btnAddLive = kit::AddIconButton(lives, "btnAddLive", {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {100, 100}, {-50, 0}},
                                           Icon::Plus, kit::kGreen);
}

void BuildChallengePanel(eng::GameObject* canvas) {
    eng::GameObject* root = AddRect(canvas, "ChallengePanel", kFullScreen);
    root->AddComponent<eng::Image>()->color = kBackground;
    // Added before the widgets, so that BuildLives and AddTab can write straight into its fields.
    auto* panel = root->AddComponent<ChallengePanel>();

    // The list, first, so that the bar is drawn over what scrolls up under it and takes those presses.
    eng::GameObject* scroll = AddRect(root, "levelScroll", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 1000}, {0, -kTopBar}});
    scroll->AddComponent<eng::Image>()->color = {1, 1, 1, 0}; // drags between the entries move the list too
    // Three cells of 310 make it 930 wide. It starts with no height, and its pivot at the top
    // makes it grow downwards when a height is given.
    eng::GameObject* content =
        AddRect(scroll, "content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kCellSize.x * kColumns, 0}, {0, 0}});
    auto* scrolling = scroll->AddComponent<eng::ScrollRect>();
    scrolling->content = content->GetComponent<eng::RectTransform>();
    panel->levelScroll = scroll->GetComponent<eng::RectTransform>();
    panel->levelContentPos = &content->GetTransform();
    panel->itemTemplate = kLevelItemPrefab;
    // The columns and the cell size must agree with the width given to the content above.
    panel->columns = kColumns;
    panel->cellSize = kCellSize;

    eng::GameObject* top = AddRect(root, "top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, kTopBar}, {0, 0}});
    // The panel's own opaque colour, so entries scrolling under the bar disappear without a
    // visible edge.
    top->AddComponent<eng::Image>()->color = kBackground;
    panel->btnBack = kit::AddIconButton(top, "btnBack", {{0, 1}, {0, 1}, {0.5f, 0.5f}, {130, 130}, {95, -95}}, Icon::Back,
                                        kit::kOrange);
    kit::AddTitle(top, "title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {700, 140}, {0, -250}}, "CHALLENGES", 84);
    BuildLives(top, panel);
    panel->btnNormal = AddTab(top, "btnNormal", -230, "NORMAL", panel->imageNormal, panel->txtNormal);
    // The Hard tab's image goes into the field named hardNormal, the counterpart of imageNormal.
    panel->btnHard = AddTab(top, "btnHard", 230, "HARD", panel->hardNormal, panel->txtHard);
    // The selected look comes first, the other second.
    panel->btnSprites = {kTabSelectedSprite, kTabOtherSprite};
}

// The shine is added before the title and the heart so that it lies behind them, and it shares the
// heart's centre, 110 units above the middle of the frame.
void BuildGetLivePanel(eng::GameObject* canvas) {
    eng::GameObject* root = AddPopupRoot(canvas, "GetLivePanel");
    eng::GameObject* frame = AddPopupFrame(root, {820, 900});
    eng::GameObject* shine = AddShine(frame, {0, 110});
    AddText(frame, "title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {760, 160}, {0, -40}}, "EXTRA LIFE", 80)->color = kit::kInk;
    kit::AddIcon(frame, "heart", Centre({260, 260}, {0, 110}), Icon::Heart);
    auto* panel = root->AddComponent<GetLivePanel>();
    panel->frame = &frame->GetTransform();
    panel->shineLight = &shine->GetTransform();
    panel->btnGetLive = kit::AddButton(frame, "btnGetLive", Centre({600, 150}, {0, -140}), "+1 Life", kit::kGreen, Icon::Heart);
    panel->btnClose = kit::AddButton(frame, "btnClose", Centre({600, 130}, {0, -320}), "No Thanks", kit::kBlue);
}

} // namespace

void RegisterChallengeScreenContent() {
    eng::Resources::RegisterPrefab(kLevelItemPrefab, &BuildLevelItem);
    eng::Resources::RegisterSprite(kTabSelectedSprite, [] { return TabSprite(kTabSelectedSprite, kTabSelected); });
    eng::Resources::RegisterSprite(kTabOtherSprite, [] { return TabSprite(kTabOtherSprite, kTabOther); });
}

// The offer is added second, so it is drawn over the challenge list when both are showing.
void BuildChallengeScreens(eng::GameObject* canvas) {
    BuildChallengePanel(canvas);
    BuildGetLivePanel(canvas);
}
