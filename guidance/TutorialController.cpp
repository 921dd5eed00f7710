/*
 * Runs a pointing hand and two arrows over the cars, and gates swipes by the current step. Init
 * copies a level's steps into class-level state and starts step 0; Approve checks a swipe against
 * it; NextStep advances, fades the hand, and only after the fade opens the next car or ends the
 * tutorial. World points go through the main camera to screen pixels, then to canvas units. The
 * looping routines need the scene object, while the state is static, so helpers look that object
 * up through instance and do nothing without it.
 */
#include "guidance/TutorialController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTweens.h"
#include "game/CameraController.h"
#include "guidance/TutorialDatabase.h"
#include "level/LevelObjectsSpawner.h"
#include "rules/GameManager.h"
#include "simulation/MovableController.h"

namespace {

// The state is static and outlives the scene object, so ResetStatics is registered here to clear
// it.
eng::StaticReset g_reset{&TutorialController::ResetStatics};

using Direction = TutorialInfo::SwipeDirection;

constexpr float kDegreesPerRadian = 57.29578f;
const eng::Vec3 kLift{0, 1, 0}; // the hand points at the car's roof, not at the ground under it

// Gives (0, 0) when there is no main camera, so callers need no check of their own.
eng::Vec2 ScreenOf(const eng::Vec3& world) {
    eng::Camera* camera = CameraController::MainCamera;
    return camera ? eng::Vec2(camera->WorldToScreenPoint(world)) : eng::Vec2(0);
}

eng::Vec2 CanvasOf(const eng::Vec3& world) { return TutorialController::ScreenToCanvasPosition(ScreenOf(world)); }

// Degrees that turn an arrow drawn toward -x so that it points along the screen vector v.
float ArrowAngle(eng::Vec2 v) {
    const eng::Vec2 drawn(-1, 0);
    const float length = glm::length(v);
    // Two points that project to the same pixel give no direction, and the division below would be
    // by zero.
    if (length < 1e-15f) return 0;
    // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN.
    const float cosine = std::clamp(glm::dot(v, drawn) / length, -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * kDegreesPerRadian;
    // acos gives only 0 to 180 degrees, so the sign comes from v.y. For v = (0, 1) the cosine is 0
    // and the result is -90: a clockwise quarter turn takes the drawn (-1, 0) to (0, 1), straight
    // up. For v = (1, 0) it is 180.
    return v.y > 0 ? -degrees : degrees;
}

// Puts the arrow at the screen point of `at`, turned along the screen image of the car's middle
// toward `toward`.
void PlaceArrow(eng::RectTransform* arrow, eng::RectTransform* space, const eng::Vec3& middle, const eng::Vec3& toward,
                const eng::Vec3& at) {
    if (!arrow) return;
    // The angle is measured between projected points, not taken from the car's heading, because
    // the camera's view changes how that heading looks on screen.
    arrow->GetTransform()->SetLocalEulerAngles({0, 0, ArrowAngle(ScreenOf(toward) - ScreenOf(middle))});
    eng::Vec2 local(0);
    // The null camera is what an overlay canvas calls for. If the conversion fails or there is no
    // space, the arrow is turned but keeps its old place.
    if (space && eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(space, ScreenOf(at), nullptr, local))
        arrow->SetAnchoredPosition(local);
}

// Whether the hand must run from end to start to follow the step's screen direction.
bool RunsBackwards(Direction direction, eng::Vec2 start, eng::Vec2 end) {
    // Screen y grows upward, so Top wants end.y above start.y. With direction Left, start.x = 200
    // and end.x = 500 the hand would run right, so the answer is true and the caller swaps the
    // two.
    switch (direction) {
    case Direction::Left: return end.x > start.x;
    case Direction::Top: return end.y < start.y;
    case Direction::Right: return end.x < start.x;
    case Direction::Down: return end.y > start.y;
    }
    return false;
}

// Fade, scale and move are started on three different targets: the image, its transform and its
// rect. pointerCase holds just the latest of them, so killing it alone would leave the others
// running.
void KillPointerTweens() {
    if (eng::Image* pointer = TutorialController::PointerImage()) {
        eng::Tweens::Kill(pointer);
        eng::Tweens::Kill(pointer->GetTransform());
        eng::Tweens::Kill(pointer->Rect());
    }
    TutorialController::pointerCase.Kill();
}

} // namespace

void TutorialController::ResetStatics() {
    instance = nullptr;
    steps.clear();
    tutorial = nullptr;
    Active = false;
    CurrentStepId = -1;
    pointerCase = {};
}

TutorialController::~TutorialController() {
    // A new scene's object may already have put itself in instance; clearing it without this check
    // would disconnect that one.
    if (instance == this) instance = nullptr;
}

void TutorialController::Awake() {
    instance = this;
    CurrentStepId = -1;
    steps.clear();
}

const TutorialDatabase* TutorialController::Database() { return instance ? instance->database : nullptr; }
eng::Canvas* TutorialController::TutorialCanvas() { return instance ? instance->tutorialCanvas : nullptr; }
eng::RectTransform* TutorialController::TutorialCanvasRect() { return instance ? instance->tutorialCanvasRect : nullptr; }
eng::Image* TutorialController::PointerImage() { return instance ? instance->pointerImage : nullptr; }
eng::RectTransform* TutorialController::ArrowForward() { return instance ? instance->arrowForward : nullptr; }
eng::RectTransform* TutorialController::ArrowBack() { return instance ? instance->arrowBack : nullptr; }

void TutorialController::SetCanvasEnabled(bool enabled) {
    if (eng::Canvas* canvas = TutorialCanvas()) canvas->SetEnabled(enabled);
}

void TutorialController::ShowArrows(bool shown) {
    if (eng::RectTransform* arrow = ArrowForward()) arrow->GetGameObject()->SetActive(shown);
    if (eng::RectTransform* arrow = ArrowBack()) arrow->GetGameObject()->SetActive(shown);
}

void TutorialController::SetPointerAlpha(float alpha) {
    if (eng::Image* pointer = PointerImage()) pointer->SetAlpha(alpha);
}

void TutorialController::FadePointer(float alpha, float duration) {
    if (eng::Image* pointer = PointerImage()) pointerCase = eng::Tweens::Fade(pointer, alpha, duration);
}

void TutorialController::ScalePointer(float scale, float duration) {
    if (eng::Image* pointer = PointerImage()) pointerCase = eng::Tweens::Scale(pointer->GetTransform(), scale, duration);
}

void TutorialController::PointerTo(eng::Vec2 position) {
    if (eng::Image* pointer = PointerImage()) pointer->Rect()->SetAnchoredPosition(position);
}

void TutorialController::MovePointer(eng::Vec2 position, float duration) {
    if (eng::Image* pointer = PointerImage())
        pointerCase = eng::UiTweens::AnchorPos(pointer->Rect(), position, duration).SetEase(eng::Ease::SineInOut);
}

// Routines stop before the tweens, as a loop still running would start new ones and bring the hand
// back. whenFaded runs after the 0.5 s fade, or at once when there is no pointer image.
void TutorialController::StopPointer(std::function<void()> whenFaded) {
    if (instance) instance->StopAllRoutines();
    KillPointerTweens();
    eng::Image* pointer = PointerImage();
    if (!pointer) {
        if (whenFaded) whenFaded();
        return;
    }
    pointerCase = eng::Tweens::Fade(pointer, 0, 0.5f);
    if (whenFaded) pointerCase.OnComplete(std::move(whenFaded));
}

void TutorialController::Init(const Level* level) {
    // A hint of the last level must not outlive it: the magnifier would stay blocked.
    if (GameManager* rules = GameManager::GetInstance()) rules->StopUseMagnifier();
    if (instance) instance->StopAllRoutines();
    KillPointerTweens();
    // The hand is hidden at once here, with no fade, since the new level's first step may show it
    // again immediately.
    SetPointerAlpha(0);
    ShowArrows(false);

    const TutorialDatabase* data = Database();
    tutorial = data ? data->GetTutorial(level) : nullptr;
    Active = tutorial != nullptr;
    steps.clear();
    CurrentStepId = -1;
    SetCanvasEnabled(Active);
    if (!Active) {
        LevelObjectsSpawner::ResetInteractables();
        return;
    }
    for (const TutorialInfo::TutorialStep& step : tutorial->steps) {
        // A car id outside the lot still yields a step, with a null car, so the indexes stay in
        // line with the tutorial's own list. PointerAnimation ends at once for such a step.
        const bool onLot = step.CarId() >= 0 && step.CarId() < LevelObjectsSpawner::MovablesCount();
        steps.push_back({onLot ? LevelObjectsSpawner::GetCar(step.CarId()) : nullptr, step.Direction()});
    }
    CurrentStepId = 0;
    SetInteractables();
}

// The delta runs against the finger, hence the inverted signs. A press at (500, 300) with the
// pointer now at (420, 310) gives (80, -10): x dominates and is positive, so Left. A zero delta
// falls through to Top.
TutorialInfo::SwipeDirection TutorialController::DirectionOf(eng::Vec2 d) {
    if (std::abs(d.x) > std::abs(d.y)) return d.x > 0 ? Direction::Left : Direction::Right;
    return d.y > 0 ? Direction::Down : Direction::Top;
}

bool TutorialController::Approve(eng::Vec2 inputDelta) {
    // With no current step every swipe is refused, so the answer has meaning only while a tutorial
    // is running.
    if (CurrentStepId < 0 || CurrentStepId >= static_cast<int>(steps.size())) return false;
    return DirectionOf(inputDelta) == steps[static_cast<size_t>(CurrentStepId)].direction;
}

void TutorialController::NextStep() {
    // With two steps, the first call moves 0 to 1 and prepares that step; the second reaches 2,
    // which equals the size, and ends the tutorial.
    ++CurrentStepId;
    ShowArrows(false);
    // No car may be swiped while the hand fades: a second swipe of the last step's car would
    // otherwise count for the next step.
    LevelObjectsSpawner::SetInteractables(nullptr);
    if (CurrentStepId < static_cast<int>(steps.size())) {
        StopPointer([] { SetInteractables(); });
        return;
    }
    CurrentStepId = -1;
    Active = false;
    // Active is already false here, but the canvas must stay enabled until the fade is over or the
    // hand would vanish abruptly. The cars are freed at that same moment.
    StopPointer([] {
        SetCanvasEnabled(false);
        LevelObjectsSpawner::ResetInteractables();
    });
}

void TutorialController::SetInteractables() {
    if (CurrentStepId < 0 || CurrentStepId >= static_cast<int>(steps.size())) return;
    LevelObjectsSpawner::SetInteractables(steps[static_cast<size_t>(CurrentStepId)].movable.Get());
    // Earlier routines are not stopped here. Init and NextStep do that first; otherwise two loops
    // would drive the same hand.
    if (instance) instance->StartRoutine(instance->PointerAnimation());
}

eng::Routine TutorialController::PointerAnimation() {
    if (CurrentStepId < 0 || CurrentStepId >= static_cast<int>(steps.size())) co_return;
    const TutorialStep step = steps[static_cast<size_t>(CurrentStepId)];
    MovableController* car = step.movable.Get();
    if (!car) co_return;

    const eng::Vec3 p = car->Position();
    const eng::Vec3 forward = car->GetTransform()->Forward();
    const eng::Vec3 up = car->GetTransform()->Up();
    // The path is worked out once, before the loop, so the hand does not follow a car or camera
    // that moves later.
    eng::Vec2 start = CanvasOf(car->BackPosition() + kLift);
    eng::Vec2 end = CanvasOf(car->ForwardPosition() + kLift);

    ShowArrows(true);
    eng::RectTransform* space = GetGameObject()->GetComponent<eng::RectTransform>();
    PlaceArrow(arrowForward, space, p, p + 4.0f * forward, p + 2.0f * forward + 2.0f * up);
    PlaceArrow(arrowBack, space, p, p - 4.0f * forward, p - 2.0f * forward + 2.0f * up);

    // The car may face either way along its lane, so back to front is not necessarily the
    // direction of the swipe.
    if (RunsBackwards(step.direction, start, end)) std::swap(start, end);

    if (pointerImage) pointerImage->GetTransform()->SetLocalScale(eng::Vec3(1.1f));
    PointerTo(start);
    FadePointer(1, 0.3f);
    ScalePointer(1, 0.2f);
    co_await eng::Wait::Seconds(0.3f);
    while (true) {
        MovePointer(end, 0.5f);
        co_await eng::Wait::Seconds(0.5f);
        FadePointer(0, 0.3f);
        ScalePointer(1.1f, 0.2f);
        // The fade takes 0.3 s of this wait, leaving the hand invisible for about 0.9 s. The jump
        // back to start is therefore unseen. One round lasts 0.5 + 1.2 + 0.3 = 2 s.
        co_await eng::Wait::Seconds(1.2f);
        PointerTo(start);
        FadePointer(1, 0.3f);
        ScalePointer(1, 0.2f);
        co_await eng::Wait::Seconds(0.3f);
    }
}

void TutorialController::PropAnimation(MovableController* car, bool isforward) {
    if (!instance || !car) return;
    instance->StartRoutine(instance->PropPointerAnimation(car, isforward));
}

eng::Routine TutorialController::PropPointerAnimation(eng::Handle<MovableController> car, bool isforward) {
    if (GameManager* rules = GameManager::GetInstance()) rules->isUseMagnifier = true;
    // Init disables the canvas on a level without a tutorial, and the hint must show there too.
    SetCanvasEnabled(true);
    MovableController* shown = car.Get();
    if (!shown) co_return;
    const eng::Vec2 end = CanvasOf((isforward ? shown->ForwardPosition() : shown->BackPosition()) + kLift);
    const eng::Vec2 start = CanvasOf(shown->Position() + kLift);
    if (pointerImage) pointerImage->GetTransform()->SetLocalScale(eng::Vec3(1));
    // Loops until its routine is stopped, as StopPointer and Init do. A round lasts 0.5 + 1 + 1 =
    // 2.5 s.
    while (true) {
        PointerTo(start);
        FadePointer(1, 0.5f);
        co_await eng::Wait::Seconds(0.5f);
        MovePointer(end, 1);
        co_await eng::Wait::Seconds(1);
        FadePointer(0, 0.5f);
        co_await eng::Wait::Seconds(1);
    }
}

void TutorialController::StopTip() { StopPointer(); }

eng::Vec2 TutorialController::ScreenToCanvasPosition(eng::Vec2 p) {
    const eng::RectTransform* rect = TutorialCanvasRect();
    const eng::Vec2 size = rect ? rect->Size() : eng::Vec2(0);
    // Scales each axis by its share of the screen: on a 1080 x 1920 screen with a 540 x 960
    // canvas, (270, 960) becomes (135, 480). The casts keep the division in floating point.
    // Without a canvas rectangle the result is (0, 0).
    return {p.x / static_cast<float>(eng::Screen::width) * size.x, p.y / static_cast<float>(eng::Screen::height) * size.y};
}
