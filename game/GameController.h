#pragma once
// The game-wide state of the parking puzzle: the stage flags, the progress kept in the settings
// (level counter, level actually played, coins, selected skins) and the operations that start,
// advance, skip and replay levels and apply a newly selected skin. Everything is class-level; the
// one scene object builds the saved level on its first frame.
#include "engine/core/Component.h"
#include "engine/core/StaticState.h"

class CarSkinProduct;
class EnvironmentSkinProduct;
class StoreProduct;
struct GameConfigurations;
struct Level;
struct LevelDatabase;

class GameController : public eng::Component {
public:
    // Set by the scene assembly; read through GetLevelDatabase and GetGameConfigurations.
    const LevelDatabase* levelDatabase = nullptr;
    const GameConfigurations* gameConfigurations = nullptr;

    static inline GameController* instance = nullptr;
    // Levels played in order before the sequence turns random.
    static inline int maxLevelNum = 100;
    static inline const CarSkinProduct* characterSkinProduct = nullptr;
    static inline const ::EnvironmentSkinProduct* environmentSkinProduct = nullptr;

    static inline bool StartStage = false; // the start screen: the lot without cars, the first tap plays
    static inline bool WinStage = false;   // from the finish of a level until the next one is ready
    static inline bool GameStage = false;  // a level is ready to be played

    static const LevelDatabase* GetLevelDatabase();
    static const GameConfigurations* GetGameConfigurations();
    static const CarSkinProduct* CharacterSkinProduct() { return characterSkinProduct; }
    static const ::EnvironmentSkinProduct* EnvironmentSkinProduct() { return environmentSkinProduct; }

    // Read and written through the settings on every use.
    static int CurrentLevelId(); // the counter shown to the player, 0-based
    static void SetCurrentLevelId(int value);
    static int ActualLevelId(); // index of the played level in the catalogue's main list
    static void SetActualLevelId(int value);
    static int CarsSkinId();
    static void SetCarsSkinId(int value);
    static int EnvironmentSkinId();
    static void SetEnvironmentSkinId(int value);
    static int CoinsCount();
    static void SetCoinsCount(int value);

    // The class-level pointer to this one goes with it (a rebuilt scene has a new one).
    ~GameController() override;
    void Awake() override;
    // Subscribed to the store's selection while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // Start-up: takes the selected skins, makes the environment and the pools, builds the saved
    // level for the start screen.
    void Start() override;

    static void StartGame();
    static void NextLevel(bool withTransition);
    static void StartLevel(int levelId, bool withLogo);
    static void StartLevelWithTransition(int levelId);
    static void PrevLevelDev();
    static void FirstLevelDev();
    static void FinishLevel();
    // Both do nothing once the level is won (WinStage).
    static void SkipLevel();
    static void ReplayLevel();
    // Plays challenge levelId of the challenge screen's selected list: at once from the start
    // screen, else after the lot is cleared (LevelController::FinishToChallenge). Ignored while a
    // move between modes is under way.
    static void EndLevelToChallenge(int levelId);
    // The challenge levelId of the list selected on the challenge screen becomes the current entry
    // and is built.
    static void StartChosenChallenge(int levelId);
    // Back to the main sequence: the lot is cleared and the main level ActualLevelId is built again
    // from its start, the counter unchanged.
    static void BackToNormalLevel();
    // Build challenge levelId of that list with the transition, labelled "Challenge N".
    static void StartNormalChallengeLevel(int levelId);
    static void StartHardChallengeLevel(int levelId);
    static void CollectCoins(int amount);
    // Callers check that the player can afford it.
    static void SpendCoins(int amount);
    static void SetCarSkin(const CarSkinProduct* product);
    static void SetEnvironmentSkin(const ::EnvironmentSkinProduct* product);
    // Applies a selected skin; any other product is ignored.
    static void OnProductSelected(const StoreProduct* product);

    static void ResetStatics();
    // In the header, so every program that uses the class registers it, from a static library too.
    static inline eng::StaticReset resetStatics_{&ResetStatics};

private:
    static void CalculateNextLevel(bool withTransition);
    static void StartChallengeLevel(const Level* level, int levelId);
    // A stored position outside the catalogue (a damaged or hand-edited file) is moved to the
    // nearest level that exists, logged once.
    static void KeepLevelPositionInCatalogue();
    static void PreviousLevel();
    static void FirstLevel();
};
