#pragma once
// The screen over the lot while a level is played: settings, challenge list, room and back
// buttons, the two boosters with their counts, the move combo, the win confetti, the room
// button's badges, the challenge notice and the coin balance. It changes no game state itself
// beyond the booster stock; every other action goes to the rules or to another screen.
//
// Level thresholds (CurrentLevelId): from kBoosterLevel the boosters react; from kRoomLevel the
// room is open; from kChallengeNoticeLevel the challenge notice shows while a challenge level
// waits to be played (one is unlocked and not passed, or the main progression has just opened
// one).
//
// The room button opens the decoration room (from kRoomLevel, while the buttons are not locked and
// everything on the lot stands still: the lot sleeps while the room is open, and a drive, a tilt
// or a replay must not stop halfway).
#include <string>
#include <vector>

#include "foundation/framework/BasePanel.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
} // namespace eng

class MoveCombo;
class UiParticleBurst;

class GamePanel : public BasePanel<GamePanel> {
public:
    static constexpr int kBoosterLevel = 2;
    static constexpr int kRoomLevel = 6;
    static constexpr int kChallengeNoticeLevel = 10;

    eng::Button* btnSetting = nullptr;
    eng::Button* btnChallenge = nullptr; // normal play only
    eng::Button* btnRoom = nullptr;
    eng::Button* btnBack = nullptr; // challenge play only
    eng::Button* btnMagent = nullptr;
    eng::Button* btnTip = nullptr;
    MoveCombo* moveCombo = nullptr;
    eng::Text* magnetText = nullptr;    // "x" and the magnets left
    eng::Text* magnifierText = nullptr; // "x" and the magnifiers left
    eng::GameObject* magnetAdd = nullptr;    // plus badge, shown exactly at 0 magnets
    eng::GameObject* magnifierAdd = nullptr; // plus badge, shown exactly at 0 magnifiers
    eng::GameObject* comboBar = nullptr;     // normal play only
    UiParticleBurst* winFX = nullptr;        // played when a level is won
    std::vector<std::string> roomSprites;    // sprite paths: 0 the open room button, 1 the locked one
    eng::Image* roomImage = nullptr;         // the room button's picture, showing one of roomSprites
    eng::GameObject* roomLock = nullptr;
    eng::GameObject* roomCollect = nullptr; // coins ready in the room
    eng::GameObject* challengeNotice = nullptr;
    eng::Text* txtCoinNum = nullptr; // the coin balance

    // The booster counts and their plus badges.
    void UpdatePropItem();
    // The room button's look and badge and the challenge notice for the current level.
    void InitButton();
    // Shows the coins-ready badge once the room is open.
    void UpdateRoomBtn();
    void UpdateUIToChallenge();
    void UpdateUIToNormal();

    // Set-up: the counts, the buttons' looks, the bindings.
    void Start() override;
    // The coin balance follows every grant and every spend.
    void Update() override;

private:
    void SettingClick();
    void MagnetClick();
    void MagnifierClick();
    void RoomClick();
    void ChallengeClick();
    // Gives up the challenge level: a life is lost and the challenge screen opens.
    void BackClick();
    void ShowCoins();

    int shownCoins_ = -1;
};
