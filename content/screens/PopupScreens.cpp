/*
 * Builds the win, fail and retry pop-ups from the parts of PopupFrame and ties their widgets to
 * the panel component on each root. Each builder makes the dimmer, then the frame, then fills the
 * frame and the component's fields. The order of creation is also the drawing order among
 * siblings, so the reward and settings pop-ups, built last, can open over these three.
 */
#include "content/screens/PopupScreens.h"

#include <string>

#include "content/screens/PopupFrame.h"
#include "content/screens/RewardScreens.h"
#include "content/screens/Widgets.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/FailPanel.h"
#include "screens/FailRetryPanel.h"
#include "screens/WinPanel.h"

namespace {

constexpr eng::Color kFrameTextColor = kit::kInk; // dark on the light frame
constexpr eng::Color kMainButtonColor = kit::kGreen;
constexpr eng::Color kOtherButtonColor = kit::kBlue;

const Layout kTitle{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {760, 160}, {0, -40}};
const Layout kMessage{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 240}, {0, 150}};
// Measured from the middle of the 900 tall frame: this button spans -65 to -215 and the one below
// -255 to -385, which leaves 40 between them and 65 to the frame's bottom edge.
const Layout kMainButton{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 150}, {0, -140}};
const Layout kOtherButton{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 130}, {0, -320}};

eng::GameObject* AddFrame(eng::GameObject* root) { return AddPopupFrame(root, {820, 900}); }

void BuildWinPanel(eng::GameObject* canvas) {
    eng::GameObject* root = AddPopupRoot(canvas, "WinPanel");
    eng::GameObject* frame = AddFrame(root);
    // The shine turns behind the texts.
    eng::GameObject* shine = AddShine(frame, {0, 110});
    AddText(frame, "title", kTitle, "LEVEL COMPLETE!", 72)->color = kFrameTextColor;
    // The icon ends at -110 and the text box begins at -90, so coin and amount read as one pair,
    // level with the centre of the shine.
    kit::AddIcon(frame, "coinIcon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120}, {-170, 110}}, Icon::Coin);
    eng::Text* coins = AddText(frame, "txtCoin", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 180}, {60, 110}}, "", 110);
    coins->color = kFrameTextColor;

    auto* panel = root->AddComponent<WinPanel>();
    // The panel is given the frame's transform, not the root's, so moving or scaling the frame
    // leaves the dimmer covering the screen.
    panel->frame = &frame->GetTransform();
    panel->shineLight = &shine->GetTransform();
    panel->btnDoubleReward = kit::AddButton(frame, "btnDoubleReward", kMainButton, "Collect x2", kMainButtonColor, Icon::Coin);
    panel->btnClose = kit::AddButton(frame, "btnClose", kOtherButton, "Collect", kOtherButtonColor);
    panel->txtCoin = coins;
}

void BuildFailPanel(eng::GameObject* canvas) {
    eng::GameObject* root = AddPopupRoot(canvas, "FailPanel");
    eng::GameObject* frame = AddFrame(root);
    auto* panel = root->AddComponent<FailPanel>();
    panel->frame = &frame->GetTransform();
    panel->txtContent = AddText(frame, "txtContent", kMessage, "", 72);
    panel->txtContent->color = kFrameTextColor;
    // The number is part of a fixed caption; a different count of moves has to be typed here as
    // well.
    panel->btnAds = kit::AddButton(frame, "btnAds", kMainButton, "+4 Moves", kMainButtonColor);
    panel->btncontinue = kit::AddButton(frame, "btncontinue", kOtherButton, "Give Up", kOtherButtonColor);
}

void BuildFailRetryPanel(eng::GameObject* canvas) {
    eng::GameObject* root = AddPopupRoot(canvas, "FailRetryPanel");
    eng::GameObject* frame = AddFrame(root);
    // Uses the message place although it is named title: the text stands in the upper middle, from
    // 30 to 270 above the centre.
    AddText(frame, "title", kMessage, "Watch out for the grandma!", 64)->color = kFrameTextColor;
    auto* panel = root->AddComponent<FailRetryPanel>();
    panel->frame = &frame->GetTransform();
    panel->btnRetry = kit::AddButton(frame, "btnRetry", kMainButton, "Retry", kMainButtonColor, Icon::Replay);
    panel->btncontinue = kit::AddButton(frame, "btncontinue", kOtherButton, "Give Up", kOtherButtonColor);
}

} // namespace

void BuildPopupScreens(eng::GameObject* canvas) {
    BuildWinPanel(canvas);
    BuildFailPanel(canvas);
    BuildFailRetryPanel(canvas);
    BuildRewardScreens(canvas);
}
