#pragma once
// The level lifecycle: builds the current level (at once, for the start screen, or with the
// animated transition), brings its cars and obstacles in, notices the empty lot, runs the win and
// the move to the next level, restarts a level and swaps the environment of a new skin. It also
// answers where a road ends and whether a leaving car must wait for another. Class-level; the one
// scene object runs the timed sequences.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/StaticState.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

class EnvironmentController;
class MovableController;
struct Level;

namespace eng {
class Transform;
}

class LevelController : public eng::Component {
public:
    static inline LevelController* instance = nullptr;
    static inline EnvironmentController* Environment = nullptr;
    static inline const Level* CurrentLevel = nullptr;
    static inline bool isReplaying = false;
    static inline eng::RoutineHandle replaySequence;
    static inline bool changingMode = false;
    // The delayed call that ends the bounce-in of the level on the lot.
    static inline eng::Tween levelReady;

    // The class-level pointer to this one goes with it (a rebuilt scene has a new one).
    ~LevelController() override;
    void Awake() override;

    static void Init();
    static void InitLevel(const Level* level);
    static void InitLevelWithLogo(const Level* level);
    static void InitLevelWithTransition(const Level* level);
    static void LoadObstaclesAndCars();
    // The level on the lot is over (won or skipped) before its bounce-in has ended: the call that
    // would make it playable (touch on, the game stage, the buttons) never comes.
    static void CancelLevelReady();
    // Seconds the bounce-in or bounce-out of the current level takes.
    static float GetWaitTime();
    // Takes the car off the lot list; the empty list wins the level, unless a replay is hiding the cars.
    static void MovableFinished(MovableController* car);
    static void FinishLevel(int coinsNum);
    // Restarts the cars of the level; swipe input is off from here until they are back.
    static void ReplayLevel();
    static eng::Vec3 GetFinishPosition(eng::Transform* road);
    // Whether another car that is driving out on the same road is close enough that current must
    // wait. The cars examined are those still driving out (LevelObjectsSpawner::finishingMovables).
    static bool IsOtherFinishingMovableClose(MovableController* current);
    static void ResetEnvironment();
    // Clear the lot (obstacles and cars bounce out, the camera goes to the menu angle), then after
    // GetWaitTime of the level that was current plus kModeChangeSeconds build the challenge entry
    // levelId of the list selected at that moment, or the main level ActualLevelId from its
    // start. Swipe input is off from the call until the new level's transition has ended.
    static void FinishToChallenge(int levelId);
    static void FinishToNormal();
    // A move between the main sequence and the challenges is waiting for the lot to clear.
    static bool IsChangingMode() { return changingMode; }

    static constexpr float kModeChangeSeconds = 1.3f;

    static void ResetStatics();
    // In the header, so every program that uses the class registers it, from a static library too.
    static inline eng::StaticReset resetStatics_{&ResetStatics};

private:
    eng::Routine Win();
    eng::Routine Finish(int coinsNum);
    eng::Routine ReplayLevelSequence();
    // Starts the clear-up and returns the seconds to wait before the next level is built.
    static float ClearLotForModeChange();
    eng::Routine ToChallenge(int levelId, float time);
    eng::Routine ToNormalLevel(float time);
};
