/*
 * Builds the coin offer, the booster offer, the bonus booster demonstration and the settings as
 * pop-ups on the shared dimmer and frame. Each builder puts its panel component on the root and
 * fills the fields with the widgets it makes, so the panels need no look-ups by name. Within a
 * frame, creation order is drawing order, which is why the shine is made before the picture it
 * lies behind. All four are siblings on the canvas, with the settings on top because they are
 * built last.
 */
#include "content/screens/RewardScreens.h"

#include "content/screens/PopupFrame.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GetCoinPanel.h"
#include "screens/GetPropPanel.h"
#include "screens/RewardProppanel.h"
#include "screens/SettingPanel.h"

namespace {

using eng::Vec2;

constexpr eng::Color kStageColor{0.86f, 0.9f, 0.96f, 1};

// Size and offset from the middle of the parent; a positive y is up.
Layout Centred(Vec2 size, Vec2 position) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position}; }
// Hangs from the parent's top edge, so y is minus the gap above: Top(140, -40) fills the band from
// 40 to 180 below the edge.
Layout Top(float height, float y) { return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {700, height}, {0, y}}; }

// AddText sets no colour, so the dark ink for the light frame is applied here after the label is
// made.
eng::Text* AddInk(eng::GameObject* parent, const std::string& name, const Layout& l, const std::string& text, int size) {
    eng::Text* label = AddText(parent, name, l, text, size);
    label->color = kit::kInk;
    return label;
}

void BuildGetCoinPanel(eng::GameObject* canvas) {
    eng::GameObject* root = AddPopupRoot(canvas, "GetCoinPanel");
    eng::GameObject* frame = AddPopupFrame(root, {760, 860});
    // Shares its centre with the 220 wide coin, so 130 units of shine show on each side.
    eng::GameObject* shine = AddShine(frame, {0, 110}, 480);
    AddInk(frame, "title", Top(140, -40), "Need more coins?", 64);
    kit::AddIcon(frame, "coin", Centred({220, 220}, {0, 110}), Icon::Coin);
    auto* panel = root->AddComponent<GetCoinPanel>();
    panel->frame = &frame->GetTransform();
    panel->shineLight = &shine->GetTransform();
    // The amount comes from GetCoinPanel::kCoins, so the caption follows when that constant
    // changes.
    panel->btnAdsGet = kit::AddButton(frame, "btnAdsGet", Centred({560, 150}, {0, -150}),
                                      "Take " + std::to_string(GetCoinPanel::kCoins), kit::kGreen, Icon::Coin);
    panel->btnClose = kit::AddButton(frame, "btnClose", Centred({560, 120}, {0, -320}), "No thanks", kit::kGrey);
}

void BuildGetPropPanel(eng::GameObject* canvas) {
    eng::GameObject* root = AddPopupRoot(canvas, "GetPropPanel");
    eng::GameObject* frame = AddPopupFrame(root, {760, 860});
    eng::GameObject* shine = AddShine(frame, {0, 100}, 480);
    auto* panel = root->AddComponent<GetPropPanel>();
    panel->frame = &frame->GetTransform();
    panel->shineLight = &shine->GetTransform();
    // The title and picture are built for the magnet, the first entry of propSprites; the three
    // must be changed together to show the magnifier.
    panel->txtTitle = AddInk(frame, "txtTitle", Top(140, -40), "Free Magnet!", 64);
    panel->propImage = kit::AddIcon(frame, "propImage", Centred({240, 240}, {0, 100}), Icon::Magnet);
    panel->propSprites = {IconSprite(Icon::Magnet), IconSprite(Icon::Magnifier)};
    panel->btnGetProp = kit::AddButton(frame, "btnGetProp", Centred({560, 150}, {0, -150}), "Take it", kit::kGreen);
    panel->btnClose = kit::AddButton(frame, "btnClose", Centred({560, 120}, {0, -320}), "No thanks", kit::kGrey);
}

// The picture area of the demonstrations: the car stands low on the left; the magnet hangs above
// it; the finger points at it from below.
void BuildRewardStage(eng::GameObject* frame, RewardProppanel* panel) {
    // Spans 430 to -130 from the middle of the 1200 tall frame; the captions start at -145, just
    // below it.
    eng::GameObject* stage = kit::AddRounded(frame, "stage", Centred({640, 560}, {0, 150}), kStageColor)->GetGameObject();
    stage->GetComponent<eng::Image>()->raycastTarget = false;
    // Places on the stage are offsets from its centre. Magnet and car share x = -120 with 300
    // between their centres, so the magnet needs only a vertical move to reach the car.
    panel->magnet = kit::AddIcon(stage, "magnet", Centred({130, 130}, {-120, 200}), Icon::Magnet)->Rect();
    panel->moveCar = kit::AddIcon(stage, "moveCar", Centred({140, 140}, {-120, -100}), Icon::Car)->Rect();
    panel->finger = kit::AddIcon(stage, "finger", Centred({110, 110}, {-80, -200}), Icon::Hand)->Rect();
    eng::Image* magnetIcon = kit::AddIcon(stage, "magnetIcon", Centred({150, 150}, {0, 0}), Icon::Magnet);
    eng::Image* magnifierIcon = kit::AddIcon(stage, "magnifierIcon", Centred({150, 150}, {0, 0}), Icon::Magnifier);
    // The two booster icons are templates, so the originals stay switched off in the middle of the
    // stage.
    magnetIcon->GetGameObject()->SetActive(false);
    magnifierIcon->GetGameObject()->SetActive(false);
    panel->magnetIcon = magnetIcon->GetGameObject();
    panel->magnifierIcon = magnifierIcon->GetGameObject();
}

void BuildRewardProppanel(eng::GameObject* canvas) {
    eng::GameObject* root = AddPopupRoot(canvas, "RewardProppanel");
    eng::GameObject* frame = AddPopupFrame(root, {820, 1200});
    auto* panel = root->AddComponent<RewardProppanel>();
    panel->frame = &frame->GetTransform();
    AddInk(frame, "title", Top(130, -30), "Bonus booster!", 68);
    BuildRewardStage(frame, panel);
    // Both captions have the same place, one for each booster, so they can be read only while just
    // one of them is active.
    panel->magnetContent = AddRect(frame, "magnetContent", Centred({740, 110}, {0, -200}));
    AddInk(panel->magnetContent, "caption", kFullScreen, "The magnet lifts any car out", 44);
    panel->magnifierContent = AddRect(frame, "magnifierContent", Centred({740, 110}, {0, -200}));
    AddInk(panel->magnifierContent, "caption", kFullScreen, "The magnifier finds a car that can go", 44);
    panel->btnAds = kit::AddButton(frame, "btnAds", Centred({560, 150}, {0, -350}), "Take two", kit::kGreen);
    panel->btnClose = kit::AddButton(frame, "btnClose", Centred({560, 120}, {0, -505}), "Take one", kit::kBlue);
}

// Returns the button together with both of its looks, so the settings panel can swap icon and
// colour without building anything. The button is made in its on look: green, with the on icon.
SwitchLook AddSwitch(eng::GameObject* frame, const char* name, float y, Icon on, Icon off) {
    SwitchLook look;
    look.button = kit::AddButton(frame, name, Centred({560, 140}, {0, y}), "", kit::kGreen, on);
    look.icon = kit::IconOf(look.button);
    // The caption is built empty, yet its text object is needed here: the look keeps the first
    // Text found under the face. Another text placed ahead of it would be picked up instead.
    look.label = kit::FaceOf(look.button)->GetComponentInChildren<eng::Text>();
    look.onSprite = IconSprite(on);
    look.offSprite = IconSprite(off);
    look.onColor = kit::kGreen;
    look.offColor = kit::kGrey;
    return look;
}

void BuildSettingPanel(eng::GameObject* canvas) {
    eng::GameObject* root = AddPopupRoot(canvas, "SettingPanel");
    eng::GameObject* frame = AddPopupFrame(root, {760, 820});
    auto* panel = root->AddComponent<SettingPanel>();
    panel->frame = &frame->GetTransform();
    AddInk(frame, "title", Top(140, -40), "Settings", 72);
    // At 140 tall, centres at 120 and -60 leave 40 between the two switches.
    panel->sound = AddSwitch(frame, "btnSound", 120, Icon::SpeakerOn, Icon::SpeakerOff);
    panel->vibration = AddSwitch(frame, "btnVibration", -60, Icon::Vibration, Icon::VibrationOff);
    panel->btnClose = kit::AddButton(frame, "btnClose", Centred({560, 120}, {0, -260}), "Close", kit::kBlue);
}

} // namespace

void BuildRewardScreens(eng::GameObject* canvas) {
    BuildGetCoinPanel(canvas);
    BuildGetPropPanel(canvas);
    BuildRewardProppanel(canvas);
    BuildSettingPanel(canvas);
}
