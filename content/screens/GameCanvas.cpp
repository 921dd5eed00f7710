#include "content/screens/GameCanvas.h"

#include "content/screens/GamePanelLayout.h"
#include "content/screens/HudPlaces.h"
#include "content/screens/Widgets.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameUIController.h"
#include "game/UIController.h"
#include "simulation/UITouchHandler.h"

namespace {

constexpr eng::Color kDevButtonColor{0.3f, 0.3f, 0.3f, 0.85f};
// The left column of the landscape HUD is 420 units wide.
constexpr float kLandscapeTitleScale = 0.5f;

void BuildGameUI(eng::GameObject* canvas) {
    eng::GameObject* root = AddRect(canvas, "GameUI", kFullScreen);
    auto* ui = root->AddComponent<GameUIController>();
    ui->levelText =
        kit::AddPlatedTitle(root, "levelText", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {600, 120}, {0, -60}}, {420, 100}, "", 72);
    ui->replayButton = kit::AddIconButton(root, "btnReplay", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {130, 130}, {-95, -265}},
                                          Icon::Replay, kit::kOrange);
    ui->shopButton = kit::AddIconButton(root, "btnShop", {{0, 1}, {0, 1}, {0.5f, 0.5f}, {130, 130}, {95, -95}},
                                        Icon::Bag, kit::kPurple);
    // The start screen's title: in portrait under the combo's track, between the right column's
    // challenge button and the left edge, above the lot's band; in landscape, smaller, in the
    // left column under the corner buttons.
    ui->title = kit::AddTitle(root, "title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {700, 150}, {0, -300}}, "CURBSIDE", 120)
                    ->GetTransform()
                    ->Parent()
                    ->GetGameObject();
    HudPlaces::Of(canvas)->Add(ui->title, {{0, 1}, {0, 1}, {0.5f, 1}, {700, 150}, {210, -190}}, kLandscapeTitleScale);

    // The developer's level jumps, in one row along the bottom edge.
    eng::GameObject* dev = AddRect(root, "devPanel", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {1000, 120}, {0, 40}});
    ui->devPanel = dev;
    const float width = 180, gap = 25;
    auto slot = [&](int i) {
        return Layout{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {width, 120}, {i * (width + gap), 0}};
    };
    ui->firstLevelButton = kit::AddButton(dev, "btnFirst", slot(0), "First", kDevButtonColor, 40);
    ui->previousLevelButton = kit::AddButton(dev, "btnPrev", slot(1), "Prev", kDevButtonColor, 40);
    ui->nextLevelButton = kit::AddButton(dev, "btnNext", slot(2), "Next", kDevButtonColor, 40);
    ui->skipButton = kit::AddButton(dev, "btnSkip", slot(3), "Skip", kDevButtonColor, 40);
    ui->hideButton = kit::AddButton(dev, "btnHide", slot(4), "Hide", kDevButtonColor, 40);
    UIController::gameUI = ui;
}

void BuildBlackFade(eng::GameObject* canvas) {
    eng::GameObject* o = AddRect(canvas, "BlackFade", kFullScreen);
    auto* fadeCanvas = o->AddComponent<eng::Canvas>();
    fadeCanvas->overrideSorting = true;
    fadeCanvas->sortingOrder = 100;
    auto* image = o->AddComponent<eng::Image>();
    image->color = {0, 0, 0, 1};
    // The fade only darkens; it must not swallow the first presses.
    image->raycastTarget = false;
    UIController::blackFadeCanvas = fadeCanvas;
    UIController::blackFadePanel = image;
}

} // namespace

eng::GameObject* BuildGameCanvas() {
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();

    // First child, so it is drawn first and every button lies over it.
    eng::GameObject* touch = AddRect(canvas, "TouchHandler", kFullScreen);
    touch->AddComponent<eng::Image>()->color = {1, 1, 1, 0};
    touch->AddComponent<UITouchHandler>();

    BuildGameUI(canvas);
    BuildGamePanel(canvas);
    BuildBlackFade(canvas);
    canvas->AddComponent<UIController>();
    return canvas;
}
