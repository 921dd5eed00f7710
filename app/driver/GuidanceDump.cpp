/*
 * Registers the sections on the player's guidance: tutorial, magnifier flag, objective panel and
 * fingers. Each function reads the live objects when it runs and puts an empty value in place of a
 * missing one. Switches that are set and things that can be seen are kept apart: the tutorial's
 * `active` is the controller's flag, while `canvas` and `arrows` depend on what is enabled in the
 * scene.
 */
#include "app/driver/GuidanceDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "guidance/GuideFinger.h"
#include "guidance/TipDataManager.h"
#include "guidance/TutorialController.h"
#include "rules/GameManager.h"

namespace {

const char* DirectionName(TutorialInfo::SwipeDirection direction) {
    switch (direction) {
    case TutorialInfo::SwipeDirection::Left: return "Left";
    case TutorialInfo::SwipeDirection::Top: return "Top";
    case TutorialInfo::SwipeDirection::Right: return "Right";
    case TutorialInfo::SwipeDirection::Down: return "Down";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new direction is left out.
    return "";
}

bool Shown(const eng::GameObject* object) { return object && object->ActiveInHierarchy(); }

// Where an element's pivot shows on the screen, in pixels from the bottom-left.
DumpJson ScreenOf(const eng::RectTransform* rect) {
    // A missing element gives an empty array, which a script can tell from a pivot at 0, 0.
    return rect ? DumpVec(eng::Vec2(rect->GetTransform()->Position())) : DumpJson::array();
}

DumpJson Tutorial() {
    const eng::Canvas* canvas = TutorialController::TutorialCanvas();
    const bool drawn = canvas && canvas->IsActiveAndEnabled();
    const eng::Image* pointer = TutorialController::PointerImage();
    const eng::RectTransform* forward = TutorialController::ArrowForward();
    const eng::RectTransform* back = TutorialController::ArrowBack();
    const int step = TutorialController::CurrentStepId;
    // The step may lie outside the list, so it is checked before it is used as an index. With 3
    // steps, 0 to 2 have a direction; -1 and 3 report an empty one.
    const bool onStep = step >= 0 && step < static_cast<int>(TutorialController::steps.size());
    // `arrows` needs the canvas drawn and the forward arrow active; the back arrow is not
    // consulted. The positions and angles are reported even while the canvas is off, so they do
    // not prove that anything is visible.
    return DumpJson{
        {"active", TutorialController::Active},
        {"step", step},
        {"steps", TutorialController::steps.size()},
        {"direction", onStep ? DirectionName(TutorialController::steps[static_cast<size_t>(step)].direction) : ""},
        {"canvas", drawn},
        {"pointer",
         {{"alpha", DumpNumber(pointer ? pointer->GetAlpha() : 0)}, {"screen", ScreenOf(pointer ? pointer->Rect() : nullptr)}}},
        {"arrows", drawn && forward && Shown(forward->GetGameObject())},
        {"arrowForward", {{"screen", ScreenOf(forward)}, {"angle", DumpNumber(forward ? forward->GetTransform()->LocalEulerAngles().z : 0)}}},
        {"arrowBack", {{"screen", ScreenOf(back)}, {"angle", DumpNumber(back ? back->GetTransform()->LocalEulerAngles().z : 0)}}}};
}

std::string TextOf(const eng::Text* label) { return label ? label->text : ""; }

DumpJson Objective() {
    const TipDataManager* tips = TipDataManager::GetInstance();
    // An empty object, so `objective.tip.shown` is not found rather than false when there is no
    // manager.
    if (!tips) return DumpJson::object();
    return DumpJson{{"moves", {{"shown", Shown(tips->movesPart)}, {"text", TextOf(tips->txtCanMoveNum)}}},
                    {"process",
                     {{"shown", Shown(tips->processPart)},
                      {"text", TextOf(tips->txtcarProcess)},
                      {"car", tips->tipCarImage ? tips->tipCarImage->sprite : ""}}},
                    {"tip", {{"shown", Shown(tips->tipPart)}, {"text", TextOf(tips->txtTipContent)}}},
                    {"tipDown", Shown(tips->tipDownPart)}};
}

DumpJson Fingers() {
    DumpJson fingers = DumpJson::array();
    for (const GuideFinger* finger : GuideFinger::Shown()) {
        // A finger can be in the list and still be hidden by a parent. Skipping it means that an
        // index in `fingers` counts visible fingers and may differ from the place in
        // GuideFinger::Shown().
        if (!finger->GetGameObject()->ActiveInHierarchy()) continue;
        const eng::Transform* parent = finger->GetTransform()->Parent();
        // The parent's name tells what the finger is attached to, and is empty at the root. Any
        // type other than ButtonClick is reported as "CarMove".
        fingers.push_back({{"name", finger->GetGameObject()->name},
                           {"parent", parent ? parent->GetGameObject()->name : ""},
                           {"type", finger->guideType == GuideType::ButtonClick ? "ButtonClick" : "CarMove"},
                           {"secondsLeft", DumpNumber(finger->destroyTime)},
                           {"screen", ScreenOf(finger->GetGameObject()->GetComponent<eng::RectTransform>())}});
    }
    return fingers;
}

} // namespace

void AddGuidanceSections(StateDump& dump) {
    dump.Add("tutorial", Tutorial);
    dump.Add("isUseMagnifier", [] {
        const GameManager* rules = GameManager::GetInstance();
        return DumpJson(rules && rules->isUseMagnifier);
    });
    dump.Add("objective", Objective);
    dump.Add("fingers", Fingers);
}
