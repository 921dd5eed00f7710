#pragma once
// The rules state of the level being played: the mode, the move budgets and the move gate that
// every swipe passes before a car may move, the armed booster, the screen-button lock, and the
// switch between the parking view and the decoration-room view.
#include <vector>

#include "foundation/framework/EventConnection.h"
#include "foundation/framework/SingletonMono.h"

namespace eng {
class GameObject;
class Transform;
} // namespace eng

class Amburlance;
class MovableController;

enum class E_GameType { Normal = 0, Challenge = 1 };

class GameManager : public SingletonMono<GameManager> {
public:
    eng::GameObject* game = nullptr;     // root of the parking view (lot, cars, game camera)
    eng::GameObject* decorate = nullptr; // root of the decoration-room view
    // The parts of the game canvas that belong to the parking view and sleep with it: the HUD,
    // the guidance layer, the swipe surface, the keyboard play.
    std::vector<eng::GameObject*> gameScreens;
    E_GameType gameType = E_GameType::Normal;
    eng::Transform* UMagnet = nullptr;   // the magnet booster's model
    Amburlance* amburlanceCar = nullptr; // this level's ambulance; it registers itself
    int canMoveNum = 0; // kUnlimitedMoves: no move limit
    int canAmburlanceMoveNum = 0;
    int nowMove = 0;
    bool isUseMagnet = false;
    bool isUseMagnifier = false;
    bool canClickBtn = true;
    // The developer's shortcut, key W resetting the player record, answers. The window turns it
    // off unless it runs with --dev (for players W drives the selected car); the headless driver
    // keeps it.
    bool developerKeys = true;

    // Restores the move counters from the current level.
    void Init();
    // Counts a decided swipe (a swipe on a car that drives away included) and raises "MoveNum";
    // true refuses the move. A refusal for a spent budget opens the failure screen; once the level
    // is won (its last car has reached the road) the move is refused with no screen and no budget spent.
    bool isMoveNumOut();
    // Gives up the failed attempt: the level is played again from its start (not once it is won).
    void GameFail();
    // The decoration room and its screen come up; the lot, its camera, its screens and its input
    // go to sleep as they stand. OpenGame wakes them again and puts the room away.
    void OpenDecorate();
    void OpenGame();
    // The decoration room is the view shown.
    bool IsDecorateOpen() const;
    // The magnifier booster: the first car of the lot, in list order, that can drive forward (its
    // front tested first) or else backward gets the tutorial hand's hint, and one magnifier is
    // spent. When every car is blocked both ways, or a tutorial runs, nothing is shown and nothing
    // is spent.
    void CheckCarMove();
    // Hides the magnifier's hint if it shows.
    void StopUseMagnifier();
    // The armed magnet lifts this car out of the lot; when it is up, the car counts as having left.
    void UseUMagnet(MovableController* car);

    void Start() override;
    void Update() override;

private:
    EventConnection resetConnection_;
};
