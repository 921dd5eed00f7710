#include "content/guidance/GuidanceLayer.h"

#include <string>

#include "content/guidance/GuidanceSprites.h"
#include "content/screens/HudPlaces.h"
#include "content/screens/Widgets.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "guidance/GuideFinger.h"
#include "guidance/TipDataManager.h"
#include "guidance/TutorialController.h"
#include "guidance/TutorialDatabase.h"

namespace {

constexpr const char* kFingerPrefab = "UI/GuideFinger";

// The read-only tutorials, kept on the tutorial's object for as long as the scene lives.
class TutorialData : public eng::Component {
public:
    explicit TutorialData(TutorialDatabase tutorials) : database(std::move(tutorials)) {}
    // The tutorial under way is one of these.
    ~TutorialData() override { TutorialController::tutorial = nullptr; }
    const TutorialDatabase database;
};

// The banner is dark so that the tips' yellow words stand out.
const eng::Color kBannerColor{0.16f, 0.18f, 0.3f, 0.92f};
const eng::Color kCaptionColor = kit::Shade(kit::kInk, 1.6f);
const eng::Color kArrowColor{1, 0.85f, 0.2f, 1};

eng::Image* AddPicture(eng::GameObject* parent, const std::string& name, const Layout& layout, const std::string& sprite,
                       eng::Color color = {1, 1, 1, 1}) {
    auto* image = AddRect(parent, name, layout)->AddComponent<eng::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// Presses must reach the lot through every part of the layer.
void LetPressesThrough(eng::GameObject* root) {
    for (eng::Graphic* graphic : root->GetComponentsInChildren<eng::Graphic>(true)) graphic->raycastTarget = false;
}

void BuildObjectivePanel(eng::GameObject* root, TipDataManager* tips) {
    // The left column under the corner buttons, clear of the combo bar in the middle.
    const Layout movesAt{{0, 1}, {0, 1}, {0, 1}, {310, 110}, {30, -200}};
    eng::GameObject* moves = kit::AddPanel(root, "movesPart", movesAt, kit::kPanelColor);
    AddText(moves, "caption", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {150, 100}, {12, 0}}, "MOVES", 34)->color = kCaptionColor;
    tips->txtCanMoveNum = AddText(moves, "txtCanMoveNum", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {130, 100}, {-12, 0}}, "", 64);
    tips->txtCanMoveNum->color = kit::kInk;
    tips->movesPart = moves;

    Layout processAt = movesAt;
    processAt.position.y = -330;
    eng::GameObject* process = kit::AddPanel(root, "processPart", processAt, kit::kPanelColor);
    tips->tipCarImage = AddPicture(process, "tipCarImage", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {128, 90}, {18, 0}}, "");
    tips->txtcarProcess = AddText(process, "txtcarProcess", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {130, 100}, {-12, 0}}, "", 56);
    tips->txtcarProcess->color = kit::kInk;
    tips->processPart = process;
    tips->carSrpites = {kVipCarSprite, kAmbulanceSprite};
}

void BuildTipBanner(eng::GameObject* root, TipDataManager* tips) {
    eng::GameObject* banner = kit::AddRounded(root, "tipPart", {{0, 1}, {0, 1}, {0, 1}, {800, 160}, {30, -460}},
                                              kBannerColor)->GetGameObject();
    tips->txtTipContent = AddText(banner, "txtTipContent", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, 0}, {0, 0}}, "", 46);
    tips->tipPart = banner;
    // At the banner's right end, a tab with an arrow toward the buttons of the right column.
    eng::GameObject* down = kit::AddRounded(root, "tipDownPart", {{0, 1}, {0, 1}, {0, 1}, {110, 90}, {840, -460}},
                                            kBannerColor)->GetGameObject();
    eng::Image* arrow = AddPicture(down, "arrow", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 58}, {0, 0}}, kArrowSprite, kArrowColor);
    arrow->GetTransform()->SetLocalEulerAngles({0, 0, 180}); // the picture points toward -x
    tips->tipDownPart = down;
}

void BuildTutorial(eng::GameObject* canvas, TutorialDatabase tutorials) {
    eng::GameObject* root = AddRect(canvas, "Tutorial", kFullScreen);
    // Drawn in the game canvas's own order, over the HUD built before it and under every pop-up
    // built after it: a pop-up opened during the tutorial covers the hand.
    auto* overlay = root->AddComponent<eng::Canvas>();
    overlay->SetEnabled(false);

    const Layout arrow{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {110, 80}, {0, 0}};
    eng::Image* forward = AddPicture(root, "arrowForward", arrow, kArrowSprite, kArrowColor);
    eng::Image* back = AddPicture(root, "arrowBack", arrow, kArrowSprite, kArrowColor);
    forward->GetGameObject()->SetActive(false);
    back->GetGameObject()->SetActive(false);
    // Placed in canvas units from the lower-left corner; the fingertip is the pivot.
    eng::Image* pointer = AddPicture(root, "pointerImage", {{0, 0}, {0, 0}, {0.3f, 0.95f}, {150, 170}, {0, 0}}, kHandSprite);
    pointer->SetAlpha(0);

    auto* controller = root->AddComponent<TutorialController>();
    controller->database = &root->AddComponent<TutorialData>(std::move(tutorials))->database;
    controller->tutorialCanvas = overlay;
    controller->tutorialCanvasRect = overlay->Rect();
    controller->pointerImage = pointer;
    controller->arrowForward = forward->Rect();
    controller->arrowBack = back->Rect();
}

} // namespace

void RegisterGuidanceContent() {
    for (const auto& [name, paint] : GuidanceSprites()) eng::Resources::RegisterSprite(name, paint);
    // The hand's fingertip is its pivot: the point it shows.
    eng::Resources::RegisterPrefab(kFingerPrefab, [] {
        eng::GameObject* o = eng::GameObject::Create("finger");
        auto* rect = o->AddComponent<eng::RectTransform>();
        rect->SetPivot({0.3f, 0.95f});
        rect->SetSizeDelta({110, 125});
        auto* image = o->AddComponent<eng::Image>();
        image->sprite = kHandSprite;
        image->raycastTarget = false;
        o->AddComponent<GuideFinger>();
        return o;
    });
}

void BuildGuidanceLayer(eng::GameObject* canvas, TutorialDatabase tutorials) {
    eng::GameObject* root = AddRect(canvas, "TipData", kFullScreen);
    auto* tips = root->AddComponent<TipDataManager>();
    tips->finger = kFingerPrefab;
    // The challenge introduction points at the game screen's challenge button, built before this.
    if (eng::Transform* challenge = canvas->GetTransform().Find("GamePanel/btnChallenge"))
        tips->challengeButton = challenge->GetGameObject()->GetComponent<eng::RectTransform>();
    BuildObjectivePanel(root, tips);
    BuildTipBanner(root, tips);
    // In landscape the banner stands in the left column, under the objective panels and the combo,
    // its tab under its right end.
    HudPlaces* places = HudPlaces::Of(canvas);
    places->Add(tips->tipPart, {{0, 1}, {0, 1}, {0, 1}, {390, 250}, {30, -600}});
    places->Add(tips->tipDownPart, {{0, 1}, {0, 1}, {0, 1}, {110, 90}, {310, -860}});
    tips->Docancel();
    tips->processPart->SetActive(false);
    tips->movesPart->SetActive(false);
    LetPressesThrough(root);
    BuildTutorial(canvas, std::move(tutorials));
}
