/*
 * Fills the tip banner and counters for the current level and puts up guidance fingers, each kind
 * held back by a stored flag once it has been used. Init chooses the counters and sets isActive,
 * which UpdateMoveNum obeys later. In a level transition Init runs before the finger methods, so a
 * text they show replaces the level's own tip. The banner goes by a delayed call, or earlier when
 * a CarMove finger is removed.
 */
#include "guidance/TipDataManager.h"

#include "decoration/DecorateManager.h"
#include "decoration/DecoratePanel.h"
#include "decoration/DecorateUIItem.h"
#include "decoration/DecorateWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "guidance/FingerFollow.h"
#include "guidance/GuideFinger.h"
#include "level/Level.h"
#include "level/LevelObjectsSpawner.h"
#include "rules/CameraManager.h"
#include "rules/GameManager.h"
#include "screens/ChallengePanel.h"
#include "screens/LevelUIItem.h"
#include "simulation/Amburlance.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleController.h"
#include "simulation/RobotController.h"

namespace {

constexpr float kFingerSeconds = 0.4f;
constexpr float kCarFingerTurn = 140;
// The fingertip rests just over the roof. Our cars are one cell (one unit) wide and about a unit
// high; four units up, as first planned for bigger models, points at the car behind.
const eng::Vec3 kOverCar{0, 1.5f, 0};
const eng::Vec2 kCarFingerRise{0, 50};

void Show(eng::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

void SetText(eng::Text* label, const std::string& text) {
    if (label) label->text = text;
}

// Zero counts as not yet shown; MarkSeen stores 1, which holds the finger back from then on.
bool Unseen(const char* flag) { return eng::PreferenceStore::GetInt(flag) == 0; }
void MarkSeen(const char* flag) { eng::PreferenceStore::SetInt(flag, 1); }

// The level tips, by main level id.
const char* TipOf(int levelId) {
    switch (levelId) {
    case 11: return "Avoid the <color=#FDFD00>Grandma!</color>";
    case 15: return "You just need to free the <color=#FDFD00>VIP car</color> to complete this level";
    case 20: return "Release the ambulance in <color=#FDFD00>12</color> steps!";
    case 25: return "You only have <color=#FDFD00>30</color> moves,use it wisely!";
    // No tip for this level: InitTip then hides the banner.
    default: return nullptr;
    }
}

// The finger moves to `to` from `from` and back for ever, with the default easing.
void Bob(eng::RectTransform* rect, eng::Vec2 from, eng::Vec2 to, float seconds) {
    eng::UiTweens::AnchorPos(rect, to, seconds).From(from).SetLoops(-1, eng::LoopType::Yoyo);
}

void TurnOnScreen(eng::GameObject* finger, float degrees) {
    finger->GetTransform().SetLocalEulerAngles({0, 0, degrees});
}

// The test is passed as a member function, so one search serves each kind of car. Gives the first
// match in the lot's list, or null when there is none.
const MovableController* FirstCar(bool (MovableController::*is)() const) {
    for (const MovableController* car : LevelObjectsSpawner::movables)
        if ((car->*is)()) return car;
    return nullptr;
}


constexpr float kButtonFingerSeconds = 0.3f;
// The room's finger stands over the icon of this place (the ninth).
constexpr int kChooseFurniturePlace = 8;

struct ButtonFinger {
    const char* flag;
    const char* name;
};

ButtonFinger StepOf(int index) {
    switch (index) {
    case 3: return {TipDataManager::kFirstEnterRoom, "fingerEnterRoom"};
    case 4: return {TipDataManager::kFirstChooseFurniture, "fingerChooseFurniture"};
    case 5: return {TipDataManager::kFirstChangeFurniture, "fingerChangeFurniture"};
    case 6: return {TipDataManager::kFirstBuyFurniture, "fingerBuyFurniture"};
    // The null flag tells FingetButtonTip that there is nothing to do for this index.
    default: return {nullptr, nullptr};
    }
}

eng::Transform* TransformOf(eng::Button* button) { return button ? &button->GetGameObject()->GetTransform() : nullptr; }

// The point of the room's place icon in the screen's rectangle, through the room's camera.
bool PlaceIconPoint(const DecoratePanel& panel, eng::Vec2& point) {
    // Any of these may be absent, for instance before the room is set up; the result is then false
    // and `point` is left untouched.
    const DecorateManager* decorate = DecorateManager::GetInstance();
    const CameraManager* cameras = CameraManager::GetInstance();
    const eng::Transform* anchor = decorate ? decorate->GetButtonPos(kChooseFurniturePlace) : nullptr;
    const eng::Camera* camera = cameras ? cameras->DecorateMainCamera : nullptr;
    auto* space = panel.GetGameObject()->GetComponent<eng::RectTransform>();
    return anchor && camera && space &&
           eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(
               space, eng::Vec2(camera->WorldToScreenPoint(anchor->Position())), nullptr, point);
}

} // namespace

// Reads LevelController::CurrentLevel, so the level must be set first; with none, the banner and
// counters stay as they are.
void TipDataManager::Init() {
    const Level* level = LevelController::CurrentLevel;
    if (!level) return;
    // The order decides: a level with both kinds of special car is shown as a VIP level, without a
    // move counter.
    if (level->hasVIPCar) {
        Show(processPart, true);
        Show(movesPart, false);
        if (tipCarImage && carSrpites.size() > 0) tipCarImage->sprite = carSrpites[0];
        SetText(txtcarProcess, "1/1");
        // Keeps UpdateMoveNum from writing to the counter hidden above.
        isActive = false;
    } else if (level->hasEscortCar) {
        Show(processPart, true);
        if (tipCarImage && carSrpites.size() > 1) tipCarImage->sprite = carSrpites[1];
        SetText(txtcarProcess, "1/1");
        Show(movesPart, true);
        // Starts with the escort car's own allowance; UpdateMoveNum goes over to the level's count
        // once that car has arrived.
        SetText(txtCanMoveNum, std::to_string(level->EscortCarMoveNum));
        isActive = true;
    } else {
        Show(processPart, false);
        // The counter is shown and kept up only for a limited level: a maxMoveNum of 30 shows
        // "30", kUnlimitedMoves hides it.
        isActive = level->maxMoveNum != kUnlimitedMoves;
        Show(movesPart, isActive);
        if (isActive) SetText(txtCanMoveNum, std::to_string(level->maxMoveNum));
    }
    InitTip();
}

void TipDataManager::UpdateMoveNum() {
    if (!isActive) return;
    const GameManager* rules = GameManager::GetInstance();
    const Level* level = LevelController::CurrentLevel;
    if (!rules || !level) return;
    // An ambulance not yet known to the rules counts as still waiting, so its own count is shown
    // until it is there and has arrived.
    const bool ambulanceWaiting = level->hasEscortCar && !(rules->amburlanceCar && rules->amburlanceCar->isArrive);
    SetText(txtCanMoveNum, std::to_string(ambulanceWaiting ? rules->canAmburlanceMoveNum : rules->canMoveNum));
}

void TipDataManager::UpdateProcess() { SetText(txtcarProcess, "0/1"); }

// From here the level's own limit is what counts: the counter changes to it, or goes away when the
// moves are unlimited.
void TipDataManager::SetAmburlanceArrive() {
    Show(processPart, false);
    const GameManager* rules = GameManager::GetInstance();
    const int moves = rules ? rules->canMoveNum : kUnlimitedMoves;
    if (moves == kUnlimitedMoves) {
        Show(movesPart, false);
        return;
    }
    Show(movesPart, true);
    SetText(txtCanMoveNum, std::to_string(moves));
}

void TipDataManager::InitTip() {
    // A hide still pending from the last level would close the new tip too early.
    docancelCall_.Kill();
    const GameManager* rules = GameManager::GetInstance();
    // The tips go by main level id, so they are not looked up in a challenge.
    if (rules && rules->gameType == E_GameType::Challenge) {
        Show(tipPart, false);
        return;
    }
    const char* tip = TipOf(GameController::CurrentLevelId());
    if (!tip) {
        Show(tipPart, false);
        return;
    }
    ShowTip(tip, false);
}

// Each call starts the full kTipSeconds anew. With withDownPart false the lower part is left as it
// is; Docancel hides both.
void TipDataManager::ShowTip(const std::string& text, bool withDownPart) {
    SetText(txtTipContent, text);
    Show(tipPart, true);
    if (withDownPart) Show(tipDownPart, true);
    docancelCall_.Kill();
    docancelCall_ = eng::Tweens::DelayedCall(kTipSeconds, [this] { Docancel(); }, this);
}

void TipDataManager::Docancel() {
    Show(tipPart, false);
    Show(tipDownPart, false);
}

// Gives null when the finger cannot be instantiated, which callers must check. The type stays
// CarMove until Init is called, and without Init the finger listens to no event and goes by its
// timer alone.
GuideFinger* TipDataManager::MakeFinger(eng::Transform* parent) {
    eng::GameObject* object = eng::Resources::Instantiate(finger);
    if (!object) return nullptr;
    if (parent) object->GetTransform().SetParent(parent, false);
    GuideFinger* guide = object->GetComponent<GuideFinger>();
    if (!guide) guide = object->AddComponent<GuideFinger>();
    return guide;
}

// With a null carPosition, or no camera, the finger is still made but stays where its model puts
// it, without the bob.
GuideFinger* TipDataManager::MakeCarFinger(const eng::Vec3* carPosition) {
    eng::Transform* parent = GetTransform()->Parent();
    GuideFinger* guide = MakeFinger(parent);
    if (!guide) return nullptr;
    TurnOnScreen(guide->GetGameObject(), kCarFingerTurn);
    guide->Init(GuideType::CarMove);
    eng::Camera* camera = CameraController::MainCamera;
    auto* rect = guide->GetGameObject()->GetComponent<eng::RectTransform>();
    auto* space = parent ? parent->GetGameObject()->GetComponent<eng::RectTransform>() : nullptr;
    eng::Vec2 q(0);
    // The point is worked out once, as the car stands still: a local point of (100, 200) makes the
    // finger swing between (100, 250) and (100, 200).
    if (carPosition && camera && rect && space &&
        eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            space, eng::Vec2(camera->WorldToScreenPoint(*carPosition + kOverCar)), nullptr, q))
        Bob(rect, q + kCarFingerRise, q, kFingerSeconds);
    return guide;
}

// One finger for each obstacle that has a RobotController. These walk about, so FingerFollow
// places the finger anew every frame in place of a fixed bob.
void TipDataManager::MakeGrandmaFingers() {
    for (ObstacleController* obstacle : LevelObjectsSpawner::obstacles) {
        if (!obstacle->GetGameObject()->GetComponent<RobotController>()) continue;
        GuideFinger* guide = MakeFinger(GetTransform()->Parent());
        if (!guide) continue;
        guide->Init(GuideType::CarMove);
        TurnOnScreen(guide->GetGameObject(), kCarFingerTurn);
        auto* follow = guide->GetGameObject()->AddComponent<FingerFollow>();
        follow->target = obstacle->GetGameObject();
        follow->lift = kOverCar;
        guide->GetGameObject()->name = "fingerGrandma";
    }
}

// Reads the positions of cars and obstacles, so it must come after they are placed; the transition
// calls it when the bounce-in is over. The flags are set before the finger is made, so one that
// fails is not tried again.
void TipDataManager::FingerTip() {
    const int levelId = GameController::CurrentLevelId();
    if (levelId == 10 && Unseen(kUnLockChallenge)) {
        MarkSeen(kUnLockChallenge);
        // Not given a type: it keeps CarMove and goes by itself after its time.
        if (GuideFinger* guide = MakeFinger(challengeButton ? challengeButton->GetTransform() : GetTransform()->Parent())) {
            guide->GetGameObject()->name = "fingerChallenge";
            TurnOnScreen(guide->GetGameObject(), -130);
            if (auto* rect = guide->GetGameObject()->GetComponent<eng::RectTransform>())
                Bob(rect, {-160, 0}, {-100, 0}, kFingerSeconds);
        }
        ShowTip("<color=#FDFD00>CHALLENGES</color>\n Try out new level with increased difficuity", true);
    } else if (levelId == 11 && Unseen(kUnLockGrandma)) {
        MarkSeen(kUnLockGrandma);
        MakeGrandmaFingers();
    } else if (levelId == 15 && Unseen(kUnLockVIPCar)) {
        MarkSeen(kUnLockVIPCar);
        const MovableController* car = FirstCar(&MovableController::isVIPCar);
        // A local copy, since MakeCarFinger takes an address; it is used only during that call.
        // Without a matching car null is passed instead.
        const eng::Vec3 at = car ? car->Position() : eng::Vec3(0);
        if (GuideFinger* guide = MakeCarFinger(car ? &at : nullptr)) guide->GetGameObject()->name = "fingerVIPCar";
    } else if (levelId == 20 && Unseen(kUnLockAmburlanceCar)) {
        MarkSeen(kUnLockAmburlanceCar);
        const MovableController* car = FirstCar(&MovableController::isAmburlanceCar);
        const eng::Vec3 at = car ? car->Position() : eng::Vec3(0);
        if (GuideFinger* guide = MakeCarFinger(car ? &at : nullptr)) guide->GetGameObject()->name = "fingerAmburlanceCar";
    }
}

void TipDataManager::FingetButtonTip(int index) {
    // These two belong to the challenges and have conditions of their own; steps 3 to 6 are
    // handled below.
    if (index == 1 || index == 2) {
        ChallengeFinger(index);
        return;
    }
    const ButtonFinger step = StepOf(index);
    if (!step.flag || !Unseen(step.flag)) return;
    DecoratePanel* panel = DecoratePanel::GetInstance();
    DecorateWindow* window = panel ? panel->decorateWindow : nullptr;
    eng::Transform* parent = nullptr;
    // Each step hangs its finger on the thing to be pressed, except step 4, whose target is a
    // place in the room and is found by projection further down.
    switch (index) {
    case 3: parent = panel ? TransformOf(panel->btnCollectCoin) : nullptr; break;
    case 4: parent = panel ? &panel->GetGameObject()->GetTransform() : nullptr; break;
    // The second item is the one pointed at, so a window with fewer than two gives no finger.
    case 5: parent = window && window->items.size() > 1 ? &window->items[1]->GetGameObject()->GetTransform() : nullptr; break;
    case 6: parent = window ? TransformOf(window->btnSure) : nullptr; break;
    }
    // Leaves before the flag is set, so the step can still be shown once its screen is there.
    if (!parent) return;
    MarkSeen(step.flag);
    GuideFinger* guide = MakeFinger(parent);
    if (!guide) return;
    eng::GameObject* object = guide->GetGameObject();
    object->name = step.name;
    // This type has no timer: the finger waits for the "ButtonClick" event.
    guide->Init(GuideType::ButtonClick);
    auto* rect = object->GetComponent<eng::RectTransform>();
    if (!rect) return;
    eng::Vec2 from{10, -10}, to{0, 0};
    if (index == 4) {
        eng::Vec2 q(0);
        // If the icon's place or the room's camera is not there, q stays (0, 0) and the finger
        // bobs above that point.
        PlaceIconPoint(*panel, q);
        TurnOnScreen(object, kCarFingerTurn);
        // Swings between 210 and 190 units above the icon: for q = (40, -100) from (40, 110) to
        // (40, 90).
        from = q + eng::Vec2(0, 210);
        to = q + eng::Vec2(0, 190);
    } else {
        object->GetTransform().SetLocalScale(eng::Vec3(2));
        if (index == 6) {
            // Mirrored, pointing from the other side.
            object->GetTransform().SetLocalEulerAngles({0, 180, 0});
            from = {-10, -10};
        }
    }
    // panel cannot be null here: step 5 has a parent only when the panel's window was found.
    if (index == 5 && panel->txtContent) panel->txtContent->SetActive(true);
    Bob(rect, from, to, kButtonFingerSeconds);
}

void TipDataManager::ChallengeFinger(int index) {
    // Below this level nothing is shown and no flag is set, so the fingers are still to come when
    // it is reached.
    const bool reached = GameController::CurrentLevelId() >= kChallengeFingerLevel;
    if (index == 1 && reached && Unseen(kFirstChallengePanel)) {
        const ChallengePanel* screen = ChallengePanel::GetInstance();
        // As with the room's steps, an empty screen must not use up the flag.
        if (!screen || screen->items.empty()) return;
        MarkSeen(kFirstChallengePanel);
        GuideFinger* guide = MakeFinger(screen->items.front()->GetTransform());
        if (!guide) return;
        guide->GetGameObject()->name = "fingerChallengePanel";
        guide->GetTransform()->SetLocalScale(eng::Vec3(2));
        guide->Init(GuideType::ButtonClick);
        TurnOnScreen(guide->GetGameObject(), kCarFingerTurn);
        if (auto* rect = guide->GetGameObject()->GetComponent<eng::RectTransform>()) Bob(rect, {0, 50}, {0, 0}, kFingerSeconds);
    } else if (index == 2 && reached && Unseen(kFirstChallenge)) {
        MarkSeen(kFirstChallenge);
        // Stands beside the move counter where there is one, else on the guidance layer.
        eng::Transform* parent = txtCanMoveNum ? txtCanMoveNum->GetTransform()->Parent() : GetTransform()->Parent();
        if (GuideFinger* guide = MakeFinger(parent)) {
            guide->GetGameObject()->name = "fingerChallengeMoves";
            // As a CarMove finger it goes with the next handled swipe, and takes the banner shown
            // below with it.
            guide->Init(GuideType::CarMove);
            TurnOnScreen(guide->GetGameObject(), 320);
            if (auto* rect = guide->GetGameObject()->GetComponent<eng::RectTransform>()) Bob(rect, {0, -50}, {0, 0}, kFingerSeconds);
        }
        ShowTip("You only have <color=#FDFD00>40</color> moves,use it wisely!", false);
    }
}
