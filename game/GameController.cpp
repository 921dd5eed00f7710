/*
 * Moves the player through levels, challenges and skins by keeping the stored position and the
 * stage flags in step with calls to the level, camera, screen and pool code. Two numbers describe
 * the position: a counter that is shown, and the level actually played, which differ once the
 * counter reaches maxLevelNum. StartStage, GameStage and WinStage decide which requests are
 * accepted and how a level is built. Start must run first, because it selects the skins, sets up
 * LevelController and repairs the stored position before building a level. Skin selections arrive
 * through the store listener and rebuild the pools.
 */
#include "game/GameController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/io/SaveBatch.h"
#include "foundation/save/PrefsSettings.h"
#include "game/CameraController.h"
#include "game/EnvironmentController.h"
#include "game/GameAudioController.h"
#include "game/LevelController.h"
#include "game/UIController.h"
#include "level/LevelDatabase.h"
#include "level/LevelObjectsSpawner.h"
#include "level/LevelPoolHandler.h"
#include "guidance/TipDataManager.h"
#include "rules/ChallengeManager.h"
#include "rules/GameManager.h"
#include "screens/ChallengePanel.h"
#include "screens/GamePanel.h"
#include "simulation/UITouchHandler.h"
#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"
#include "store/SelectedSkins.h"
#include "store/StoreController.h"

namespace {

using Key = PrefsSettings::Key;

// Coins and the level counter stop at the ends of int instead of wrapping.
int SaturatingAdd(int value, int64_t amount) {
    // Adding in 64 bits keeps the sum exact before clamping: 2147483647 + 1 becomes 2147483648 and
    // is cut back to 2147483647.
    const int64_t sum = static_cast<int64_t>(value) + amount;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void GameController::ResetStatics() {
    instance = nullptr;
    maxLevelNum = 100;
    characterSkinProduct = nullptr;
    environmentSkinProduct = nullptr;
    StartStage = WinStage = GameStage = false;
}

const LevelDatabase* GameController::GetLevelDatabase() { return instance ? instance->levelDatabase : nullptr; }

const GameConfigurations* GameController::GetGameConfigurations() {
    return instance ? instance->gameConfigurations : nullptr;
}

// These accessors go straight to the saved settings and keep no copy, so a value set here is what
// the next read returns. CurrentLevelID is the counter, ActualLevelID the catalogue index of the
// level played.
int GameController::CurrentLevelId() { return PrefsSettings::GetInt(Key::CurrentLevelID); }
void GameController::SetCurrentLevelId(int value) { PrefsSettings::SetInt(Key::CurrentLevelID, value); }
int GameController::ActualLevelId() { return PrefsSettings::GetInt(Key::ActualLevelID); }
void GameController::SetActualLevelId(int value) { PrefsSettings::SetInt(Key::ActualLevelID, value); }
int GameController::CarsSkinId() { return PrefsSettings::GetInt(Key::CarSkinID); }
void GameController::SetCarsSkinId(int value) { PrefsSettings::SetInt(Key::CarSkinID, value); }
int GameController::EnvironmentSkinId() { return PrefsSettings::GetInt(Key::EnvironmentSkinID); }
void GameController::SetEnvironmentSkinId(int value) { PrefsSettings::SetInt(Key::EnvironmentSkinID, value); }
int GameController::CoinsCount() { return PrefsSettings::GetInt(Key::CoinsCountID); }
void GameController::SetCoinsCount(int value) { PrefsSettings::SetInt(Key::CoinsCountID, value); }

GameController::~GameController() {
    // If another controller has already taken over as instance, the static skins are its own and
    // must stay.
    if (instance != this) return;
    instance = nullptr;
    // The skins it applied belong to the store's catalogue of this scene; a rebuilt scene's
    // controller selects them again.
    characterSkinProduct = nullptr;
    environmentSkinProduct = nullptr;
}

void GameController::Awake() { instance = this; }

void GameController::OnEnable() {
    StoreController::AddProductSelectedListener(StoreCallBack::Keyed(this, &GameController::OnProductSelected));
}

void GameController::OnDisable() {
    // Removal needs only the Id, so the key is built from the same object with no method.
    StoreController::RemoveProductSelectedListener(StoreCallBack::Keyed(this, nullptr).Id());
}

void GameController::Start() {
    SelectedSkins selected = GetSelectedSkins();
    characterSkinProduct = selected.carSkin;
    environmentSkinProduct = selected.environmentSkin;
    LevelController::Init();
    // Has to come before StartLevel, which reads the stored level and refuses an index the
    // catalogue doesn't have.
    KeepLevelPositionInCatalogue();
    StartLevel(ActualLevelId(), true);
    // After the build, which raised GameStage for the start screen.
    StartStage = true;
    WinStage = false;
    GameStage = false;
    eng::Screen::vSyncCount = 1;
}

void GameController::KeepLevelPositionInCatalogue() {
    const LevelDatabase* database = GetLevelDatabase();
    if (!database || database->LevelsCount() == 0) return;
    const int current = CurrentLevelId(), actual = ActualLevelId();
    const int last = database->LevelsCount() - 1;
    // In the ordered sequence the played level is the counter; past it, one of levels 1 to
    // maxLevelNum - 1 (the draw of CalculateNextLevel).
    int newCurrent = std::max(current, 0);
    // With 50 levels and maxLevelNum at 100, a counter of 70 gives level 49 and the counter
    // follows to 49. A counter of 150 with level 60 also gives level 49, but keeps its 150. The
    // inner min(1, last) lets a catalogue of one level settle on level 0.
    int newActual = newCurrent < maxLevelNum ? std::min(newCurrent, last)
                                             : std::clamp(actual, std::min(1, last), std::min(maxLevelNum - 1, last));
    if (newCurrent < maxLevelNum) newCurrent = newActual;
    if (newCurrent == current && newActual == actual) return;
    eng::Log::Error("The stored level position (counter " + std::to_string(current) + ", level " +
                    std::to_string(actual) + ") is outside the catalogue of " + std::to_string(last + 1) +
                    " levels; playing level " + std::to_string(newActual) + " as counter " + std::to_string(newCurrent));
    // The batch spans both writes, since the counter and the level only make sense as a pair.
    eng::SaveBatch position;
    SetCurrentLevelId(newCurrent);
    SetActualLevelId(newActual);
}

void GameController::StartGame() {
    if (GameManager* rules = GameManager::GetInstance()) rules->canClickBtn = false;
    // Lowered before the load: from here on a level built by StartLevel through the next, previous
    // or first step comes without the logo.
    StartStage = false;
    LevelController::LoadObstaclesAndCars();
    if (TipDataManager* tips = TipDataManager::GetInstance()) tips->Init();
    CameraController::ChangeAngleToGamePosition(LevelController::CurrentLevel);
}

void GameController::NextLevel(bool withTransition) {
    eng::Log::Info("下一关");
    CalculateNextLevel(withTransition);
}

void GameController::StartLevel(int levelId, bool withLogo) {
    const Level* level = GetLevelDatabase() ? GetLevelDatabase()->GetLevel(levelId) : nullptr;
    // An unknown id changes nothing: the current lot, the camera and the level label stay as they
    // were.
    if (!level) {
        eng::Log::Error("There is no level " + std::to_string(levelId) + " to start");
        return;
    }
    if (withLogo)
        LevelController::InitLevelWithLogo(level);
    else
        LevelController::InitLevel(level);
    CameraController::Init(level);
    // The label shows the counter, not levelId. Past the ordered sequence the two differ, for
    // instance counter 120 while level 37 is played.
    UIController::SetLevel(CurrentLevelId());
}

void GameController::StartLevelWithTransition(int levelId) {
    const Level* level = GetLevelDatabase() ? GetLevelDatabase()->GetLevel(levelId) : nullptr;
    if (!level) {
        eng::Log::Error("There is no level " + std::to_string(levelId) + " to start");
        return;
    }
    LevelController::InitLevelWithTransition(level);
    UIController::SetLevel(CurrentLevelId());
}

void GameController::CalculateNextLevel(bool withTransition) {
    // The counter grows by one on each call, while the level follows it only below maxLevelNum. At
    // 100, going from 98 to 99 plays level 99, and going from 99 to 100 starts the random draws
    // from 1 to 99.
    SetCurrentLevelId(SaturatingAdd(CurrentLevelId(), 1));
    if (GamePanel* screen = GamePanel::GetInstance()) screen->InitButton();
    if (CurrentLevelId() < maxLevelNum) {
        SetActualLevelId(CurrentLevelId());
    } else {
        // Past the ordered sequence: any level but the first, never the same one twice running.
        const int previous = ActualLevelId();
        // Each draw overwrites the stored level, which is why the previous one was saved
        // beforehand. The loop repeats until the result differs from it.
        do {
            SetActualLevelId(eng::Random::Range(1, maxLevelNum));
        } while (ActualLevelId() == previous);
    }
    UITouchHandler::CanReplay = false;
    if (withTransition)
        StartLevelWithTransition(ActualLevelId());
    else
        StartLevel(ActualLevelId(), StartStage);
}

void GameController::PreviousLevel() {
    // The counter is pulled back to the level, so stepping back from level 37 at counter 120
    // leaves both at 36. At level 0 neither value changes and the level is simply built again.
    if (ActualLevelId() > 0) {
        SetActualLevelId(ActualLevelId() - 1);
        SetCurrentLevelId(ActualLevelId());
    }
    StartLevel(ActualLevelId(), StartStage);
}

void GameController::FirstLevel() {
    SetActualLevelId(0);
    SetCurrentLevelId(0);
    StartLevel(0, StartStage);
}

void GameController::PrevLevelDev() {
    // The objects of the running level go back first, as PreviousLevel only builds and clears
    // nothing itself.
    LevelPoolHandler::ReturnEverythingToPool();
    LevelObjectsSpawner::DisableMovables();
    PreviousLevel();
}

void GameController::FirstLevelDev() {
    LevelPoolHandler::ReturnEverythingToPool();
    LevelObjectsSpawner::DisableMovables();
    FirstLevel();
}

void GameController::FinishLevel() {
    // While WinStage is up, SkipLevel and ReplayLevel do nothing, so a level can't be finished
    // twice by a skip or brought back after the win.
    WinStage = true;
    GameStage = false;
    LevelController::CancelLevelReady();
    if (GameManager* rules = GameManager::GetInstance()) rules->canClickBtn = false;
    GameAudioController::VibrateLevelFinish();
}

void GameController::SkipLevel() {
    // A won level is already on its way to the next one.
    if (!instance || WinStage) return;
    // The routine runs on the instance because this method is static, hence the instance test
    // above. The 0 passed on means the skip pays no coins.
    instance->StartRoutine(LevelObjectsSpawner::HideBounceCars());
    LevelController::FinishLevel(0);
    FinishLevel();
}

void GameController::ReplayLevel() {
    // Once won, a level only goes on to the next: bringing its cars back would leave them on the
    // next level's lot, in no list.
    if (WinStage) return;
    if (!LevelController::isReplaying) LevelController::ReplayLevel();
}

void GameController::EndLevelToChallenge(int levelId) {
    // A second request during a change of mode is dropped before any flag or game type is touched.
    if (LevelController::IsChangingMode()) return;
    if (GameManager* rules = GameManager::GetInstance()) {
        rules->gameType = E_GameType::Challenge;
        rules->canClickBtn = false;
    }
    GameStage = false;
    // With a level on the lot, LevelController takes over from here with the chosen id. Only the
    // start screen goes straight to building the challenge.
    if (!StartStage) {
        LevelController::FinishToChallenge(levelId);
        return;
    }
    // Nothing is on the lot yet: the start panel goes and the challenge level comes at once.
    StartStage = false;
    if (LevelController::Environment) LevelController::Environment->FirstTap();
    StartChosenChallenge(levelId);
}

void GameController::StartChosenChallenge(int levelId) {
    const ChallengePanel* screen = ChallengePanel::GetInstance();
    ChallengeManager* challenges = ChallengeManager::GetInstance();
    // Without a challenge screen the level counts as a normal one. The choice is recorded in the
    // manager before the level is built.
    if (screen && screen->type == E_LVType::Hard) {
        challenges->SetCurHardData(levelId);
        StartHardChallengeLevel(levelId);
    } else {
        challenges->SetCurNormalData(levelId);
        StartNormalChallengeLevel(levelId);
    }
}

void GameController::BackToNormalLevel() {
    if (GameManager* rules = GameManager::GetInstance()) rules->canClickBtn = false;
    // The boosters wait for the main level, as they wait for a challenge level.
    GameStage = false;
    LevelController::FinishToNormal();
}

void GameController::StartNormalChallengeLevel(int levelId) {
    StartChallengeLevel(GetLevelDatabase() ? GetLevelDatabase()->GetNormalLevel(levelId) : nullptr, levelId);
}

void GameController::StartHardChallengeLevel(int levelId) {
    StartChallengeLevel(GetLevelDatabase() ? GetLevelDatabase()->GetHardLevel(levelId) : nullptr, levelId);
}

void GameController::StartChallengeLevel(const Level* level, int levelId) {
    if (!level) {
        eng::Log::Error("There is no challenge level " + std::to_string(levelId) + " to start");
        return;
    }
    // The stored counter and level aren't touched here, so the player's place in the main sequence
    // survives a challenge.
    LevelController::InitLevelWithTransition(level);
    UIController::SetChallengeLevel(levelId);
}

void GameController::CollectCoins(int amount) {
    SetCoinsCount(SaturatingAdd(CoinsCount(), amount));
    // The player hears the coins arrive (a skip pays none).
    if (amount > 0) GameAudioController::PlayFinalCoinCollect(1);
}

void GameController::SpendCoins(int amount) {
    // The amount is widened before it is negated, because the negative of the smallest int doesn't
    // fit in an int.
    SetCoinsCount(SaturatingAdd(CoinsCount(), -static_cast<int64_t>(amount)));
}

void GameController::SetCarSkin(const CarSkinProduct* product) {
    if (!product) return;
    // The product and its id are stored before the pools are rebuilt, so the rebuild runs with the
    // new skin already selected.
    characterSkinProduct = product;
    SetCarsSkinId(product->id);
    if (GameManager* rules = GameManager::GetInstance()) rules->Init();
    if (TipDataManager* tips = TipDataManager::GetInstance()) tips->Init();
    LevelPoolHandler::DeleteMovablesPools();
    LevelPoolHandler::DeleteObstaclePools();
    LevelPoolHandler::InitObstaclePools();
    LevelPoolHandler::InitMovablePools();
    // Respawning makes sense only once a level has started and has cars. On the start screen the
    // new pools are enough, as StartGame loads the cars and obstacles later.
    if (!StartStage && !LevelObjectsSpawner::IsMovablesEmpty() && instance) {
        instance->StartRoutine(LevelObjectsSpawner::SpawnBounceCars());
        instance->StartRoutine(LevelObjectsSpawner::SpawnBounceObstacles());
    }
}

void GameController::SetEnvironmentSkin(const ::EnvironmentSkinProduct* product) {
    if (!product) return;
    environmentSkinProduct = product;
    SetEnvironmentSkinId(product->id);
    LevelController::ResetEnvironment();
    // Only the obstacle pools are replaced; the car pools, and so the cars on the lot, are left as
    // they are. Obstacles are spawned again under the same condition as for a car skin.
    LevelPoolHandler::DeleteObstaclePools();
    LevelPoolHandler::InitObstaclePools();
    if (!StartStage && !LevelObjectsSpawner::IsMovablesEmpty()) LevelObjectsSpawner::SpawnObstacles(true);
}

void GameController::OnProductSelected(const StoreProduct* product) {
    if (!product) return;
    if (product->type == StoreProductType::EnvironmentSkin) {
        // The type tag picks the branch and the cast confirms the class, so a product whose tag
        // and class disagree is ignored. So are products of other types.
        if (auto* skin = dynamic_cast<const ::EnvironmentSkinProduct*>(product)) SetEnvironmentSkin(skin);
    } else if (product->type == StoreProductType::CharacterSkin) {
        if (auto* skin = dynamic_cast<const CarSkinProduct*>(product)) SetCarSkin(skin);
    }
}
