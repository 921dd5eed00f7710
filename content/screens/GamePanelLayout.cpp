/*
 * Builds the play HUD under one full-screen root and hands every widget to a field of the
 * GamePanel component on that root, which works them from then on. The root and the component come
 * first, because the coin, combo and booster helpers write into the panel's fields as they build.
 * Everything is placed for portrait screens; only then are four widgets registered with HudPlaces,
 * which takes the place a widget has at that moment as its portrait one. Registering before
 * building or moving a widget would record the wrong portrait place.
 */
#include "content/screens/GamePanelLayout.h"

#include "content/screens/HudPlaces.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "guidance/MoveCombo.h"
#include "screens/GamePanel.h"
#include "screens/UiParticleBurst.h"

namespace {

using eng::Vec2;

constexpr float kSideButton = 130;
constexpr float kBoosterButton = 170;
constexpr eng::Color kCountPill{0.16f, 0.13f, 0.26f, 0.85f};
constexpr eng::Color kComboTrack{0, 0, 0, 0.2f};
constexpr eng::Color kComboGold{1, 0.84f, 0.3f, 1};

// In the lower left corner, level with the boosters: the right column above the lot ends with the
// challenge button, clear of the arrow sign of the scenery.
const Layout kRoomPlace{{0, 0}, {0, 0}, {0.5f, 0.5f}, Vec2(kSideButton), {95, 330}};
// Beside the shop button of the top-left corner.
const Layout kSettingPlace{{0, 1}, {0, 1}, {0.5f, 0.5f}, Vec2(kSideButton), {255, -95}};
// The right column, under the coins and the replay button.
Layout Right(float y) { return {{1, 1}, {1, 1}, {0.5f, 0.5f}, Vec2(kSideButton), {-95, y}}; }

// A booster button with its count pill at the lower right and its plus badge at the upper right.
eng::Button* AddBooster(eng::GameObject* root, const char* name, float x, Icon icon, eng::Text*& count,
                        eng::GameObject*& plus) {
    // The x is the button's centre measured from the bottom middle. With -150 and 150 and a width
    // of 170, the inner edges stand at -65 and 65, a gap of 130.
    eng::Button* button = kit::AddIconButton(root, name, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, Vec2(kBoosterButton), {x, 330}},
                                             icon, kit::kWhite);
    eng::GameObject* face = kit::FaceOf(button);
    // Centred near the lower right corner of the face, so the 96 by 58 pill reaches 34 past the
    // right edge (48 - 14) and 19 below the bottom (29 - 10).
    eng::Image* pill = kit::AddRounded(face, "count", {{1, 0}, {1, 0}, {0.5f, 0.5f}, {96, 58}, {-14, 10}}, kCountPill);
    pill->raycastTarget = false;
    // The count and the plus badge go out through references to pointers, so the caller's panel
    // fields are set directly.
    count = AddText(pill->GetGameObject(), "txtCount", kFullScreen, "x0", 40);
    plus = kit::AddBadge(face, "add", kit::BadgeAt({1, 1}, 62), kit::kGreen, Icon::Plus);
    return button;
}

// MoveCombo sits on the bar itself, not on its text, so hiding the text leaves the component's own
// object active.
void BuildCombo(eng::GameObject* root, GamePanel* panel) {
    eng::GameObject* bar = AddRect(root, "comboBar", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {440, 120}, {0, -172}});
    auto* combo = bar->AddComponent<MoveCombo>();
    combo->comboText = kit::AddPlatedTitle(bar, "comboText", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {440, 80}, {0, 0}},
                                           {380, 76}, "", 58, kComboGold);
    combo->comboText->GetGameObject()->SetActive(false);
    kit::AddRounded(bar, "track", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {300, 26}, {0, 6}}, kComboTrack)->raycastTarget = false;
    // The fill is inset by 6 on every side of the track: 288 by 14 inside 300 by 26, raised to 12
    // because the track starts at 6. Keep the two in step when resizing.
    eng::Image* fill = AddRect(bar, "comboProcess", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {288, 14}, {0, 12}})->AddComponent<eng::Image>();
    fill->color = kComboGold;
    fill->type = eng::ImageType::Filled;
    fill->fillMethod = eng::FillMethod::Horizontal;
    // A filled image shows the share of its width given here, so 0 starts the bar empty and 0.5
    // would show 144 of the 288 units.
    fill->SetFillAmount(0);
    fill->raycastTarget = false;
    combo->comboProcess = fill;
    panel->comboBar = bar;
    panel->moveCombo = combo;
}

void BuildCoins(eng::GameObject* root, GamePanel* panel) {
    eng::Image* pill = kit::AddRounded(root, "coins", {{1, 1}, {1, 1}, {1, 0.5f}, {250, 86}, {-30, -95}}, kCountPill);
    pill->raycastTarget = false;
    // The icon is taller than the pill (104 against 86) and sits 4 inside its left edge, so its
    // right side ends at 56.
    kit::AddIcon(pill->GetGameObject(), "icon", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {104, 104}, {4, 0}}, Icon::Coin);
    // Stretched over the pill, 80 narrower and shifted 30 right: it runs from 70 to 240 of the 250
    // units, clear of the icon.
    panel->txtCoinNum = AddText(pill->GetGameObject(), "txtCoinNum", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, 0}, {30, 0}}, "0", 46);
}

} // namespace

void BuildGamePanel(eng::GameObject* canvas) {
    eng::GameObject* root = AddRect(canvas, "GamePanel", kFullScreen);
    auto* panel = root->AddComponent<GamePanel>();

    panel->btnSetting = kit::AddIconButton(root, "btnSetting", kSettingPlace, Icon::Gear, kit::kBlue);
    panel->btnChallenge = kit::AddIconButton(root, "btnChallenge", Right(-435), Icon::Trophy, kit::kPurple);
    panel->challengeNotice = kit::AddBadge(kit::FaceOf(panel->btnChallenge), "challengeNotice", kit::BadgeAt({0, 1}, 52),
                                           kit::kRed, Icon::Star);
    panel->challengeNotice->SetActive(false);
    // Takes exactly the place of the challenge button, so only one of the two may be active; the
    // back button starts switched off.
    panel->btnBack = kit::AddIconButton(root, "btnBack", Right(-435), Icon::Back, kit::kRed);
    panel->btnBack->GetGameObject()->SetActive(false);

    panel->btnRoom = kit::AddIconButton(root, "btnRoom", kRoomPlace, Icon::House, kit::kOrange);
    eng::GameObject* roomFace = kit::FaceOf(panel->btnRoom);
    panel->roomImage = kit::IconOf(panel->btnRoom);
    // The plain house comes first and the locked one second; keep this order, since the list
    // carries no names.
    panel->roomSprites = {IconSprite(Icon::House), IconSprite(Icon::HouseLocked)};
    panel->roomLock = kit::AddBadge(roomFace, "roomLock", kit::BadgeAt({1, 0}, 60), kit::kGrey, Icon::Lock);
    panel->roomCollect = kit::AddBadge(roomFace, "roomCollect", kit::BadgeAt({1, 1}, 60), kit::kWhite, Icon::Coin);
    panel->roomCollect->SetActive(false);

    BuildCoins(root, panel);
    BuildCombo(root, panel);
    panel->btnMagent = AddBooster(root, "btnMagent", -150, Icon::Magnet, panel->magnetText, panel->magnetAdd);
    panel->btnTip = AddBooster(root, "btnTip", 150, Icon::Magnifier, panel->magnifierText, panel->magnifierAdd);

    // In landscape the combo joins the left column under the objective panels, the boosters stand
    // one over the other in the right column and the room button goes down to the corner.
    HudPlaces* places = HudPlaces::Of(canvas);
    // From here on each call stores the portrait place just built and adds the landscape one.
    places->Add(panel->comboBar, {{0, 1}, {0, 1}, {0.5f, 1}, {380, 120}, {210, -460}});
    places->Add(panel->btnMagent->GetGameObject(), {{1, 0}, {1, 0}, {0.5f, 0.5f}, Vec2(kBoosterButton), {-150, 440}});
    // The boosters are 170 tall, so centres at 440 and 210 leave 60 between them.
    places->Add(panel->btnTip->GetGameObject(), {{1, 0}, {1, 0}, {0.5f, 0.5f}, Vec2(kBoosterButton), {-150, 210}});
    places->Add(panel->btnRoom->GetGameObject(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, Vec2(kSideButton), {95, 150}});

    eng::GameObject* burst = AddRect(root, "winFX", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {10, 10}, {0, 500}});
    panel->winFX = burst->AddComponent<UiParticleBurst>();
}
