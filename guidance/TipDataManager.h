#pragma once
// The guidance layer over the game screen: the level's objective panel (moves left, or the VIP
// car or the ambulance to free), a tip banner on certain levels, and the pointing fingers that
// introduce a feature the first time the player meets it. Each introduction is shown once per
// installation: its flag in the preference store is set when it is shown.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "foundation/framework/SingletonMono.h"

class GuideFinger;

namespace eng {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace eng

class TipDataManager : public SingletonMono<TipDataManager> {
public:
    // The once-only flags of the introductions.
    static constexpr const char* kUnLockChallenge = "UnLockChallenge";
    static constexpr const char* kUnLockGrandma = "UnLockGrandma";
    static constexpr const char* kUnLockVIPCar = "UnLockVIPCar";
    static constexpr const char* kUnLockAmburlanceCar = "UnLockAmburlanceCar";
    // The once-only flags of the room's fingers, steps 3 to 6 of FingetButtonTip.
    static constexpr const char* kFirstEnterRoom = "FirstEnterRoom";
    static constexpr const char* kFirstChooseFurniture = "FirstChooseFurniture";
    static constexpr const char* kFirstChangeFurniture = "FirstChangeFurniture";
    static constexpr const char* kFirstBuyFurniture = "FirstBuyFurniture";
    // The challenges' fingers, steps 1 and 2.
    static constexpr const char* kFirstChallengePanel = "FirstChallengePanel";
    static constexpr const char* kFirstChallenge = "FirstChallenge";
    // The button fingers point at the challenges from this main level on.
    static constexpr int kChallengeFingerLevel = 10;
    static constexpr float kTipSeconds = 5;

    // Set with the scene.
    eng::Image* tipCarImage = nullptr;
    eng::Text* txtCanMoveNum = nullptr;
    eng::Text* txtcarProcess = nullptr; // "1/1" while the special car is on the lot, "0/1" once it left
    eng::Text* txtTipContent = nullptr;
    eng::GameObject* processPart = nullptr;
    eng::GameObject* movesPart = nullptr;
    eng::GameObject* tipPart = nullptr;
    eng::GameObject* tipDownPart = nullptr;   // shown only with the challenge introduction
    std::vector<std::string> carSrpites;      // sprite paths: [0] the VIP car, [1] the ambulance
    std::string finger;                       // prefab path of the finger, carrying a GuideFinger
    eng::RectTransform* challengeButton = nullptr; // the game screen's challenge button, when it has one
    bool isActive = false; // the moves label follows the move counters

    // The objective panel of the current level, then its tip.
    void Init();
    // The moves left: the ambulance's budget while it waits in the lot, else the level's.
    void UpdateMoveNum();
    // The special car has left the lot.
    void UpdateProcess();
    // The ambulance is out: its part goes, the level's own budget shows unless it is unlimited.
    void SetAmburlanceArrive();
    // The tip banner of the current main level, if it has one, for kTipSeconds.
    void InitTip();
    // A passing message in the tip banner, for kTipSeconds, in place of what it showed.
    void ShowNotice(const std::string& text) { ShowTip(text, false); }
    // Hides the tip banner.
    void Docancel();
    // Introduces the challenges, the grandma, the VIP car or the ambulance on their first level.
    void FingerTip();
    // The fingers that walk a player through a screen's buttons, each once, by step: 1 the first
    // entry of the challenge screen (from main level kChallengeFingerLevel), 2 the moves label of a
    // challenge level, with its tip (a CarMove finger); 3 the room's collect button (on entering the
    // room), 4 the icon of the room's ninth place (after the first collection), 5 the choice
    // window's second tile (after touching a place), 6 the window's confirm button (after touching
    // a tile). The ButtonClick ones go with the next press of a button that raises "ButtonClick".
    void FingetButtonTip(int index);

private:
    void ShowTip(const std::string& text, bool withDownPart);
    GuideFinger* MakeFinger(eng::Transform* parent);
    GuideFinger* MakeCarFinger(const eng::Vec3* carPosition);
    void MakeGrandmaFingers();
    // Steps 1 and 2 of FingetButtonTip.
    void ChallengeFinger(int index);

    eng::Tween docancelCall_;
};
