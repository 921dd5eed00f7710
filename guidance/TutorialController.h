#pragma once
// The scripted tutorial of a level: one step after another names a car and the screen direction
// in which it must be swiped. While a tutorial runs only the step's car can be touched, a pointing
// hand loops the swipe over it, two arrows mark its front and back, and a swipe in any other
// direction is refused. The same hand shows the magnifier booster's hint on any level.
// Class-level; the one scene object (on the tutorial's overlay canvas) runs the pointer sequences.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "guidance/TutorialInfo.h"

class MovableController;
struct Level;
struct TutorialDatabase;

namespace eng {
class Canvas;
class Image;
class RectTransform;
} // namespace eng

class TutorialController : public eng::Component {
public:
    // A step of the running tutorial, with its car found on the lot.
    struct TutorialStep {
        eng::Handle<MovableController> movable;
        TutorialInfo::SwipeDirection direction = TutorialInfo::SwipeDirection::Left;
    };

    // Set with the scene. The pointer is placed in canvas units from the canvas's lower-left
    // corner; the arrows in the local space of this controller's own rectangle (origin at its
    // pivot). The arrow pictures point toward -x when not rotated.
    const TutorialDatabase* database = nullptr;
    eng::Canvas* tutorialCanvas = nullptr;
    eng::RectTransform* tutorialCanvasRect = nullptr;
    eng::Image* pointerImage = nullptr;
    eng::RectTransform* arrowForward = nullptr;
    eng::RectTransform* arrowBack = nullptr;

    static inline TutorialController* instance = nullptr;
    static inline std::vector<TutorialStep> steps;
    static inline const TutorialInfo* tutorial = nullptr;
    static inline bool Active = false;
    static inline int CurrentStepId = -1;
    static inline eng::Tween pointerCase; // the latest pointer tween, so that it can be stopped

    static const TutorialDatabase* Database();
    static eng::Canvas* TutorialCanvas();
    static eng::RectTransform* TutorialCanvasRect();
    static eng::Image* PointerImage();
    static eng::RectTransform* ArrowForward();
    static eng::RectTransform* ArrowBack();

    // Starts the level's tutorial, or clears the last one and frees every car. Called when a
    // level is set up and its cars stand on the lot.
    static void Init(const Level* level);
    // Whether a swipe matches the current step. inputDelta is the press position minus the
    // pointer position in screen pixels (against the finger). A diagonal counts as vertical.
    static bool Approve(eng::Vec2 inputDelta);
    // The screen direction the finger moved in, read from such a delta.
    static TutorialInfo::SwipeDirection DirectionOf(eng::Vec2 inputDelta);
    // After an approved swipe: the next step once the pointer has faded, or the end.
    static void NextStep();
    // Only the current step's car may be touched; its pointer sequence starts.
    static void SetInteractables();
    // The magnifier's hint: the hand loops from the car's middle to its front (isforward) or back.
    static void PropAnimation(MovableController* car, bool isforward);
    // Stops every pointer sequence and fades the hand out; the canvas stays enabled.
    static void StopTip();
    // Screen pixels to tutorial canvas units.
    static eng::Vec2 ScreenToCanvasPosition(eng::Vec2 screenPoint);

    // The class-level pointer to this one goes with it (a rebuilt scene has a new one).
    ~TutorialController() override;
    void Awake() override;
    static void ResetStatics();

private:
    eng::Routine PointerAnimation();
    eng::Routine PropPointerAnimation(eng::Handle<MovableController> car, bool isforward);
    // Kills the sequences and the hand's tweens, then fades the hand out over 0.5 s.
    static void StopPointer(std::function<void()> whenFaded = nullptr);
    static void ShowArrows(bool shown);
    static void SetPointerAlpha(float alpha);
    static void FadePointer(float alpha, float duration);
    static void ScalePointer(float scale, float duration);
    static void PointerTo(eng::Vec2 position);
    static void MovePointer(eng::Vec2 position, float duration);
    static void SetCanvasEnabled(bool enabled);
};
