/*
 * Takes the lot from one level to the next. Each entry point stores the level in CurrentLevel,
 * prepares the environment and the rules for it, and places the cars and obstacles at once or
 * through bounce routines. Where routines bring them in, touch stays off until the delayed call in
 * levelReady, timed by GetWaitTime, turns it on. The state is static but the routines run on the
 * one scene object, so Awake must have run before a call that starts one. Win and Finish compare
 * CurrentLevel after their waits, since another level may have been put up meanwhile.
 */
#include "game/LevelController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "foundation/framework/EventCenter.h"
#include "game/CameraController.h"
#include "game/EnvironmentController.h"
#include "game/EnvironmentWinPanel.h"
#include "game/GameController.h"
#include "guidance/TipDataManager.h"
#include "guidance/TutorialController.h"
#include "level/Level.h"
#include "level/LevelObjectsSpawner.h"
#include "level/LevelPoolHandler.h"
#include "rules/GameManager.h"
#include "guidance/MoveCombo.h"
#include "screens/GamePanel.h"
#include "screens/UiParticleBurst.h"
#include "screens/WinPanel.h"
#include "simulation/MovableController.h"
#include "simulation/UITouchHandler.h"
#include "store/EnvironmentSkinProduct.h"

namespace {

// An instance of the selected environment skin's model; none, with an error, when it cannot be made.
EnvironmentController* MakeEnvironment() {
    const EnvironmentSkinProduct* skin = GameController::EnvironmentSkinProduct();
    if (!skin) {
        eng::Log::Error("No environment skin is selected; the lot cannot be made");
        return nullptr;
    }
    eng::GameObject* object = eng::Resources::Instantiate(skin->skinModel);
    if (!object) return nullptr;
    auto* environment = object->GetComponent<EnvironmentController>();
    if (!environment) {
        eng::Log::Error("The environment '" + skin->skinModel + "' has no EnvironmentController");
        // The model already stands in the scene at this point; without this it would stay there
        // with nothing holding it.
        eng::GameObject::Destroy(object);
    }
    return environment;
}

// The lot belongs to the parking view: it goes when the view is switched off.
void PutUnderGameRoot(EnvironmentController* environment) {
    GameManager* rules = GameManager::GetInstance();
    if (environment && rules && rules->game)
        environment->GetTransform()->SetParent(&rules->game->GetTransform(), false);
}

float Distance(const eng::Vec3& a, const eng::Vec3& b) { return glm::length(a - b); }

void InitRules() {
    if (GameManager* rules = GameManager::GetInstance()) rules->Init();
}

void UnlockButtons() {
    if (GameManager* rules = GameManager::GetInstance()) rules->canClickBtn = true;
}

void InitTips() {
    if (TipDataManager* tips = TipDataManager::GetInstance()) tips->Init();
}

} // namespace

// The environment is only forgotten here, not destroyed.
void LevelController::ResetStatics() {
    instance = nullptr;
    Environment = nullptr;
    CurrentLevel = nullptr;
    isReplaying = false;
    replaySequence = {};
    changingMode = false;
    levelReady = {};
}

LevelController::~LevelController() {
    // A newer object may have taken the pointer in its Awake before this one goes; its
    // registration must survive.
    if (instance == this) instance = nullptr;
}

void LevelController::Awake() { instance = this; }

void LevelController::Init() {
    // When no environment can be made the pointer stays null. The level methods check for that, so
    // the pools are still set up and levels can be built without one.
    Environment = MakeEnvironment();
    PutUnderGameRoot(Environment);
    LevelPoolHandler::InitPools();
}

// Places no cars and starts no tutorial: LoadObstaclesAndCars does that later for the level stored
// here.
void LevelController::InitLevelWithLogo(const Level* level) {
    eng::Log::Info("InitLevelWithLogo");
    CurrentLevel = level;
    if (Environment) Environment->Init(level, true);
    InitRules();
    LevelPoolHandler::ReturnEverythingToPool();
    GameController::GameStage = true;
}

void LevelController::InitLevel(const Level* level) {
    eng::Log::Info("InitLevel");
    CurrentLevel = level;
    if (Environment) Environment->Init(level, false);
    // The old level's objects go back to the pool before the spawner runs, or they would stand
    // among the new ones.
    LevelPoolHandler::ReturnEverythingToPool();
    InitRules();
    LevelObjectsSpawner::SpawnObstacles(true);
    LevelObjectsSpawner::SpawnCars(true);
    // Comes last, when the cars and obstacles of the level are already placed.
    TutorialController::Init(CurrentLevel);
}

void LevelController::InitLevelWithTransition(const Level* level) {
    UITouchHandler::Enabled = false;
    // Set before the steps below: the tips, the spawn wait and the camera angle are all worked out
    // from the current level.
    CurrentLevel = level;
    if (Environment) {
        if (Environment->EnvironmentWinPanel) Environment->EnvironmentWinPanel->HideWinCanvas();
        Environment->NewLevelTransition(level);
    }
    InitRules();
    InitTips();
    // The two routines run side by side and are not awaited. The delayed call below stands in for
    // their end, which is why its time comes from GetWaitTime.
    instance->StartRoutine(LevelObjectsSpawner::SpawnBounceCars());
    instance->StartRoutine(LevelObjectsSpawner::SpawnBounceObstacles());
    CameraController::ChangeAngleToGamePosition(CurrentLevel);
    eng::Log::Info("InitLevelWithTransition");
    // A call left from an earlier bounce-in would turn touch on while this one is still running.
    levelReady.Kill();
    levelReady = eng::Tweens::DelayedCall(
        GetWaitTime(),
        [] {
            UITouchHandler::Enabled = true;
            eng::Log::Info("加载成功");
            TutorialController::Init(CurrentLevel);
            GameManager* rules = GameManager::GetInstance();
            if (TipDataManager* tips = TipDataManager::GetInstance()) {
                // The main sequence picks its finger by level id; any other game type asks for
                // step 2, the finger at the challenge's move counter.
                if (!rules || rules->gameType == E_GameType::Normal)
                    tips->FingerTip();
                else
                    tips->FingetButtonTip(2);
            }
            GameController::GameStage = true;
            // Cleared only now, so a skin swapped during the transition after a win still takes
            // its state from the old environment in ResetEnvironment.
            GameController::WinStage = false;
            UnlockButtons();
        },
        instance);
}

// Second half of InitLevelWithLogo: the level is already current and its rules are initialised, so
// only the objects, the tutorial and the input are left to do.
void LevelController::LoadObstaclesAndCars() {
    UITouchHandler::Enabled = false;
    if (Environment) Environment->FirstTap();
    instance->StartRoutine(LevelObjectsSpawner::SpawnBounceCars());
    instance->StartRoutine(LevelObjectsSpawner::SpawnBounceObstacles());
    levelReady.Kill();
    levelReady = eng::Tweens::DelayedCall(
        GetWaitTime(),
        [] {
            UITouchHandler::Enabled = true;
            TutorialController::Init(CurrentLevel);
            GameController::GameStage = true;
            UnlockButtons();
        },
        instance);
}

// Touch is left as it was. After a kill during the bounce-in it is off, until a later step such as
// Finish turns it on.
void LevelController::CancelLevelReady() { levelReady.Kill(); }

float LevelController::GetWaitTime() {
    // Cars and obstacles bounce at the same time, so the longer list decides: 10 cars and 4
    // obstacles give n = 10, and the wait is ten intervals plus 0.7 seconds.
    const int n = CurrentLevel ? std::max(static_cast<int>(CurrentLevel->movableObjects.size()),
                                          static_cast<int>(CurrentLevel->obstacles.size()))
                               : 0;
    return LevelObjectsSpawner::BounceInterval(n) * static_cast<float>(n) + 0.7f;
}

void LevelController::MovableFinished(MovableController* car) {
    // Removed before the check for an empty lot below, or the last car would still be counted and
    // the level never won.
    LevelObjectsSpawner::RemoveCarInList(car);
    // A car still driving out moves to the finishing list, where IsOtherFinishingMovableClose
    // looks for cars to wait for.
    if (car && car->IsFinishing()) LevelObjectsSpawner::finishingMovables.emplace_back(car);
    if (GamePanel* screen = GamePanel::GetInstance(); screen && screen->moveCombo) screen->moveCombo->UpdateCombo();
    // A car that reaches the road while a replay hides it does not win: the cars come back. Nor
    // does one that gets there while the lot is cleared for another mode's level.
    if (LevelObjectsSpawner::IsMovablesEmpty() && instance && !isReplaying && !changingMode)
        instance->StartRoutine(instance->Win());
}

// The level is finished and the effect played at once; only the panel waits a second.
eng::Routine LevelController::Win() {
    const Level* won = CurrentLevel;
    GameController::FinishLevel();
    if (GamePanel* screen = GamePanel::GetInstance(); screen && screen->winFX) screen->winFX->Play();
    co_await eng::Wait::Seconds(1);
    // A tap on the lot may have moved on to the next level meanwhile; its win screen is gone with it.
    if (CurrentLevel == won)
        if (WinPanel* panel = WinPanel::GetInstance()) panel->ShowMe();
}

// Touch goes off here and comes back in Finish two seconds later, or with the delayed call of a
// level brought in by a transition meanwhile.
void LevelController::FinishLevel(int coinsNum) {
    UITouchHandler::Enabled = false;
    instance->StartRoutine(LevelObjectsSpawner::HideBounceObstacles());
    if (Environment) Environment->StartRoutine(Environment->BlendSequence(0, 1));
    instance->StartRoutine(instance->Finish(coinsNum));
}

eng::Routine LevelController::Finish(int coinsNum) {
    const Level* finished = CurrentLevel;
    CameraController::ChangeAngleToMenuPosition(CurrentLevel);
    co_await eng::Wait::Seconds(2);
    // Paid before the level is compared, so the coins are credited even when the move to the next
    // level is dropped.
    GameController::CollectCoins(coinsNum);
    // A developer jump meanwhile has put another level on the lot: that one is not skipped.
    if (CurrentLevel != finished) co_return;
    // Turned on before the move, not after: a transition started by it switches touch off for its
    // bounce-in, and that must have the last word.
    UITouchHandler::Enabled = true;
    GameController::NextLevel(true);
}

void LevelController::ReplayLevel() {
    // Off from the press: a swipe now would move a car that is being put away.
    UITouchHandler::Enabled = false;
    // A second press during a replay starts it over. Two sequences at once would hide and spawn
    // the same cars against each other.
    if (replaySequence.IsRunning() && isReplaying) {
        instance->StopRoutine(replaySequence);
        isReplaying = false;
    }
    replaySequence = instance->StartRoutine(instance->ReplayLevelSequence());
}

// Hiding, resetting and spawning are awaited one after the other. isReplaying stays set
// throughout, so the list emptied in between is not taken for a win by MovableFinished.
eng::Routine LevelController::ReplayLevelSequence() {
    isReplaying = true;
    co_await LevelObjectsSpawner::HideBounceCars();
    EventCenter::GetInstance()->EventTrigger("Reset");
    // Read after the event, so the label shows the counts as the listeners of "Reset" have left
    // them.
    if (TipDataManager* tips = TipDataManager::GetInstance()) tips->UpdateMoveNum();
    co_await LevelObjectsSpawner::SpawnBounceCars();
    // A magnet armed before the replay is still armed: the cars placed anew show it again.
    if (GameManager* rules = GameManager::GetInstance(); rules && rules->isUseMagnet)
        LevelObjectsSpawner::LightHighAllCar();
    isReplaying = false;
    UITouchHandler::Enabled = true;
}

float LevelController::ClearLotForModeChange() {
    UITouchHandler::Enabled = false;
    // Nothing may bring the cars that are leaving back: a replay under way stops here.
    UITouchHandler::CanReplay = false;
    if (replaySequence.IsRunning()) instance->StopRoutine(replaySequence);
    // The stopped routine can no longer clear this itself; left set, it would keep the next level
    // from being won.
    isReplaying = false;
    // Measured on the level still current, before anything is hidden.
    const float time = GetWaitTime();
    instance->StartRoutine(LevelObjectsSpawner::HideBounceObstacles());
    CameraController::ChangeAngleToMenuPosition(CurrentLevel);
    instance->StartRoutine(LevelObjectsSpawner::HideBounceCars());
    // Returned while the bounce-out is still running; the caller's routine does the waiting.
    return time;
}

void LevelController::FinishToChallenge(int levelId) {
    // A second request during the wait is refused, or two levels would be built one over the
    // other.
    if (!instance || changingMode) return;
    // Set before the clear-up starts, so a car that reaches the road during it does not start Win.
    changingMode = true;
    instance->StartRoutine(instance->ToChallenge(levelId, ClearLotForModeChange()));
}

void LevelController::FinishToNormal() {
    if (!instance || changingMode) return;
    changingMode = true;
    instance->StartRoutine(instance->ToNormalLevel(ClearLotForModeChange()));
}

eng::Routine LevelController::ToChallenge(int levelId, float time) {
    // The bounce-out time was measured on the old level; a time of 2.7 makes a wait of 4 seconds.
    co_await eng::Wait::Seconds(time + kModeChangeSeconds);
    // Dropped before the level is built, so that it can be won and a further change of mode is
    // accepted.
    changingMode = false;
    GameController::StartChosenChallenge(levelId);
}

eng::Routine LevelController::ToNormalLevel(float time) {
    co_await eng::Wait::Seconds(time + kModeChangeSeconds);
    changingMode = false;
    // The level id is read after the wait, not when the change was asked for.
    GameController::StartLevelWithTransition(GameController::ActualLevelId());
}

eng::Vec3 LevelController::GetFinishPosition(eng::Transform* road) {
    return Environment ? Environment->GetFinishPosition(road) : eng::Vec3(0);
}

bool LevelController::IsOtherFinishingMovableClose(MovableController* current) {
    for (const eng::Handle<MovableController>& handle : LevelObjectsSpawner::FinishingMovables()) {
        MovableController* car = handle.Get();
        // Passes over the car itself, cars no longer driving out and cars on another road. A car
        // that is itself waiting is passed over too, or two cars could wait for each other for
        // ever.
        if (car == current || !car->IsFinishing() || car->IsWaitingForOtherCarToPass() || car->Road() != current->Road())
            continue;
        // Both cars are on the same road here, so one end point serves for both distances.
        const eng::Vec3 finish = GetFinishPosition(current->Road());
        const float dCur = Distance(current->Position(), finish);
        const float dCar = Distance(car->Position(), finish);
        const int lenCar = car->Data()->element->fieldElement.size.y;
        const int lenCur = current->Data()->element->fieldElement.size.y;
        // The other car is further along toward the road's end by more than its own length.
        if (dCur > dCar + static_cast<float>(lenCar)) continue;
        // The half sum is an integer division: lengths 3 and 2 give 5 / 2 = 2, so cars less than
        // 12 units apart count as close.
        if (Distance(car->Position(), current->Position()) < static_cast<float>((lenCar + lenCur) / 2 + 10)) return true;
    }
    return false;
}

void LevelController::ResetEnvironment() {
    // Made before the old one is touched: if it fails the old environment stays, and the new one
    // may need to copy from it.
    EnvironmentController* replacement = MakeEnvironment();
    if (!replacement) return;
    // Under the game root as the first one, or it would stay on screen over the decoration room.
    PutUnderGameRoot(replacement);
    // On the start and win screens the state is taken over from the old environment; in play it is
    // built from the current level.
    if (GameController::WinStage || GameController::StartStage) {
        if (Environment) replacement->Init(Environment);
    } else {
        replacement->Init(CurrentLevel, false);
    }
    // Destroyed last, after the replacement has read from it.
    if (Environment) eng::GameObject::Destroy(Environment->GetGameObject());
    Environment = replacement;
}
