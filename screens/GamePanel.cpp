/*
 * Keeps the buttons and counters over the lot in step with the saved stock and the current level,
 * and decides whether a press counts. The click handlers check the game's state first and return
 * without a sound if the press is not allowed. A booster with an empty stock leads to the offer
 * panel, which calls UpdatePropItem once it has given one. The coin balance is compared on each
 * Update, while the other labels change only when their own method is called.
 */
#include "screens/GamePanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/SaveBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/EventCenter.h"
#include "foundation/save/UserDataManager.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "level/Level.h"
#include "level/LevelObjectsSpawner.h"
#include "rules/ChallengeManager.h"
#include "rules/GameManager.h"
#include "rules/LiveRefresh.h"
#include "screens/ChallengePanel.h"
#include "screens/GetPropPanel.h"
#include "screens/SettingPanel.h"
#include "simulation/Amburlance.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleController.h"

namespace {

// A missing object is skipped, so callers need not check their pointers.
void Show(eng::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void Show(eng::Button* b, bool shown) {
    if (b) b->GetGameObject()->SetActive(shown);
}

// A reference to the live save data: a change counts at once but needs SaveData to be stored.
UserData& Stock() { return UserDataManager::GetInstance()->userData; }

// In an ambulance level the magnet waits until the ambulance is on its way out.
bool AmbulanceStillParked(const GameManager& rules) {
    const Level* level = LevelController::CurrentLevel;
    if (!level || !level->hasEscortCar) return false;
    // In an escort level an ambulance that is not set counts as still parked, so the magnet stays
    // locked.
    if (!rules.amburlanceCar) return true;
    // Looked up through the parents, since the ambulance component may sit below the object that
    // drives.
    const auto* car = rules.amburlanceCar->GetGameObject()->GetComponentInParent<MovableController>();
    return !car || !car->IsFinishing();
}

// The lot sleeps while the room is open, and a car's drive, bump, lift or tilt would stop halfway:
// the room opens only while everything on the lot stands still, a car in its bump included. So
// would a car or obstacle growing in or shrinking away (a level's start, a replay, a skin
// changed), whose size would stay where the sleep caught it, its collider as small.
bool FullSize(const eng::Component& object) { return object.GetTransform()->LocalScale() == eng::Vec3(1); }

// A car gripped by the magnet is caught through IsInteractable, which UseUMagnet switches off
// until the lift has ended.
bool LotStandsStill() {
    if (LevelController::isReplaying) return false;
    for (const MovableController* car : LevelObjectsSpawner::movables)
        if (car->IsMoving() || car->isCollisionMovement || car->IsFinishing() || car->IsTilting() ||
            !car->IsInteractable() || !FullSize(*car))
            return false;
    // Cars on their way out are asked for separately, since the loop above sees only those in
    // movables.
    if (!LevelObjectsSpawner::FinishingMovables().empty()) return false;
    for (const ObstacleController* obstacle : LevelObjectsSpawner::obstacles)
        if (obstacle->IsTilting() || !FullSize(*obstacle)) return false;
    return true;
}

void OfferBooster(E_PropType type) {
    GetPropPanel* offer = GetPropPanel::GetInstance();
    if (!offer) return;
    offer->ShowMe();
    offer->Init(type);
}

} // namespace

void GamePanel::Start() {
    UpdatePropItem();
    InitButton();
    if (btnSetting) btnSetting->onClick.AddListener(*this, [this] { SettingClick(); });
    if (btnMagent) btnMagent->onClick.AddListener(*this, [this] { MagnetClick(); });
    if (btnTip) btnTip->onClick.AddListener(*this, [this] { MagnifierClick(); });
    if (btnRoom) btnRoom->onClick.AddListener(*this, [this] { RoomClick(); });
    if (btnBack) btnBack->onClick.AddListener(*this, [this] { BackClick(); });
    if (btnChallenge) btnChallenge->onClick.AddListener(*this, [this] { ChallengeClick(); });
    // InitButton sets only the open picture, so the locked one is set here: level 5 starts with
    // it, level 6 does not.
    if (GameController::CurrentLevelId() < kRoomLevel && roomImage && roomSprites.size() > 1)
        roomImage->sprite = roomSprites[1];
    ShowCoins();
}

// The text is rebuilt only when the balance differs from the one last shown, not on every frame.
void GamePanel::Update() {
    if (GameController::CoinsCount() != shownCoins_) ShowCoins();
}

void GamePanel::ShowCoins() {
    shownCoins_ = GameController::CoinsCount();
    if (txtCoinNum) txtCoinNum->text = std::to_string(shownCoins_);
}

void GamePanel::UpdatePropItem() {
    const UserData& stock = Stock();
    if (magnetText) magnetText->text = "x" + std::to_string(stock.magnetNum);
    if (magnifierText) magnifierText->text = "x" + std::to_string(stock.magnifierNum);
    Show(magnetAdd, stock.magnetNum == 0);
    Show(magnifierAdd, stock.magnifierNum == 0);
}

// Called again whenever the level or the challenge records may have changed. Below
// kChallengeNoticeLevel the notice is not touched and stays as it was.
void GamePanel::InitButton() {
    const int level = GameController::CurrentLevelId();
    if (level >= kRoomLevel) {
        if (roomImage && !roomSprites.empty()) roomImage->sprite = roomSprites[0];
        Show(roomLock, false);
    } else {
        Show(roomLock, true);
    }
    if (level >= kChallengeNoticeLevel) {
        const ChallengeManager* challenges = ChallengeManager::GetInstance();
        // CanUnLock counts too, because the unlocking itself waits until the challenge screen is
        // opened: a level already earned is announced before that.
        Show(challengeNotice, !challenges->CheckPlay() || challenges->CanUnLock());
    }
}

void GamePanel::UpdateRoomBtn() {
    if (GameController::CurrentLevelId() >= kRoomLevel) Show(roomCollect, true);
}

void GamePanel::UpdateUIToChallenge() {
    Show(btnChallenge, false);
    Show(btnBack, true);
    Show(comboBar, false);
}

// The mirror of UpdateUIToChallenge: whatever is switched there must be switched back here, or it
// stays wrong after a challenge ends.
void GamePanel::UpdateUIToNormal() {
    Show(btnChallenge, true);
    Show(btnBack, false);
    Show(comboBar, true);
}

void GamePanel::SettingClick() {
    GameManager* rules = GameManager::GetInstance();
    if (!rules || !rules->canClickBtn) return;
    GameAudioController::PlayButtonAudio();
    if (SettingPanel* settings = SettingPanel::GetInstance()) settings->ShowMe();
}

void GamePanel::ChallengeClick() {
    GameManager* rules = GameManager::GetInstance();
    if (!rules || !rules->canClickBtn) return;
    GameAudioController::PlayButtonAudio();
    if (ChallengePanel* screen = ChallengePanel::GetInstance()) screen->ShowMe();
}

void GamePanel::BackClick() {
    GameManager* rules = GameManager::GetInstance();
    if (!rules || !rules->canClickBtn) return;
    GameAudioController::PlayButtonAudio();
    {
        // The life and the played mark reach the disk together.
        eng::SaveBatch together;
        // Taken before the challenge screen opens, because its ShowMe reads the lives and the
        // records once.
        LiveRefresh::LoseLife();
        ChallengeManager::GetInstance()->SetCurDataPlayed();
    }
    // The game type is left alone here; the back button of that screen resets it when the player
    // returns to normal play.
    if (ChallengePanel* screen = ChallengePanel::GetInstance()) screen->ShowMe();
    EventCenter::GetInstance()->EventTrigger("CarMove");
}

void GamePanel::MagnetClick() {
    GameManager* rules = GameManager::GetInstance();
    if (!rules || GameController::WinStage || !GameController::GameStage) return;
    // An armed magnet blocks the button, so a second press cannot spend another one before a car
    // is chosen.
    if (GameController::CurrentLevelId() < kBoosterLevel || rules->isUseMagnet || AmbulanceStillParked(*rules)) return;
    GameAudioController::PlayButtonAudio();
    UserData& stock = Stock();
    if (stock.magnetNum <= 0) {
        OfferBooster(E_PropType::Magnet);
        return;
    }
    // Paid when armed, before a car is chosen.
    --stock.magnetNum;
    // Saved at once, so the magnet stays spent even if the game is closed before a car is chosen.
    UserDataManager::GetInstance()->SaveData();
    // The highlight and the flag below belong together: GameManager::UseUMagnet clears both once a
    // car is chosen.
    LevelObjectsSpawner::LightHighAllCar();
    rules->isUseMagnet = true;
    UpdatePropItem();
}

void GamePanel::MagnifierClick() {
    GameManager* rules = GameManager::GetInstance();
    if (!rules || GameController::WinStage || !GameController::GameStage) return;
    if (GameController::CurrentLevelId() < kBoosterLevel || rules->isUseMagnifier) return;
    GameAudioController::PlayButtonAudio();
    if (Stock().magnifierNum > 0) {
        // Shows a car that can move and spends one, unless every car is blocked.
        rules->CheckCarMove();
        // CheckCarMove has already taken the magnifier off the stock and saved it; counting down
        // here as well would charge twice. If it showed nothing, as during a tutorial, the count
        // is redrawn unchanged.
        UpdatePropItem();
    } else {
        OfferBooster(E_PropType::Magnifier);
    }
}

void GamePanel::RoomClick() {
    GameManager* rules = GameManager::GetInstance();
    // The lot is looked through last, after the cheap checks, and a refused press changes nothing.
    if (!rules || !rules->canClickBtn || GameController::CurrentLevelId() < kRoomLevel || !LotStandsStill()) return;
    // Whatever finger stands on the lot goes.
    EventCenter::GetInstance()->EventTrigger("CarMove");
    EventCenter::GetInstance()->EventTrigger("ButtonClick");
    GameAudioController::PlayButtonAudio();
    rules->OpenDecorate();
}
