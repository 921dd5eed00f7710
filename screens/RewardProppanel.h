#pragma once
// The booster reward after every fourth normal level: a randomly drawn booster is shown in a
// small looping demonstration, then granted (one, or two with btnAds) by an icon that flies to its
// button on the game screen; either button finishes the level with the level's coins.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "screens/GetPropPanel.h"
#include "screens/PopupPanel.h"

namespace eng {
class Button;
class GameObject;
class Image;
class RectTransform;
} // namespace eng

class RewardProppanel : public PopupPanel<RewardProppanel> {
public:
    static constexpr int kDefaultCoins = 10;
    static constexpr float kFlyDuration = 1;
    // The demonstrations: the magnet lifts the car to kMagnetLiftY; the magnifier's car drives to
    // kMagnifierDriveTo. Anchored positions in the demonstration's frame.
    static constexpr float kMagnetLiftY = 130;
    static constexpr float kMagnetLiftDuration = 0.5f, kMagnetFadeDuration = 0.4f;
    static constexpr eng::Vec2 kMagnifierDriveTo{218, 55};
    static constexpr float kMagnifierDriveDuration = 0.8f, kMagnifierFadeDuration = 0.2f;

    eng::RectTransform* magnet = nullptr;  // the magnet picture of the magnet demonstration
    eng::RectTransform* finger = nullptr;  // the finger of the magnifier demonstration
    eng::RectTransform* moveCar = nullptr; // the car that moves in both
    eng::GameObject* magnetContent = nullptr;
    eng::GameObject* magnifierContent = nullptr;
    eng::Button* btnClose = nullptr; // take one
    eng::Button* btnAds = nullptr;   // take two
    eng::GameObject* magnetIcon = nullptr;    // flying icon template (hidden)
    eng::GameObject* magnifierIcon = nullptr; // flying icon template (hidden)

    // Binds the buttons, remembers where the car stands, hides the panel.
    void Start() override;
    // Draws the booster and starts its demonstration; num is the level's coin reward.
    void Init(int num);

    E_PropType Type() const { return type; }
    int Coins() const { return getCoin; }
    bool DemonstrationRunning() const { return s.IsActive(); }

private:
    void Take(int n);
    void StartMagnetDemonstration();
    void StartMagnifierDemonstration();
    void ResetCar();
    // A copy of the template under the game screen, where the template stands; it flies to target.
    void FlyIcon(eng::GameObject* iconTemplate, eng::Button* target, int n);

    E_PropType type = E_PropType::Magnet;
    eng::Image* movecarImage = nullptr;
    eng::Vec2 InitPos{0, 0};
    eng::Sequence s;
    int getCoin = kDefaultCoins;
};
