#pragma once
// The traffic light beside the road. Now and then one lamp flickers off for a second and the light
// wobbles a little on its post; a tap turns it round (at most once in 2 s, and no wobble for 2 s
// after a tap). Its animator's triggers, "Slight Rotation Trigger" and "Tap Rotation Trigger", are
// played by whatever drives the model's motion.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "simulation/EnvironmentProp.h"

namespace eng {
class Animator;
class GameObject;
} // namespace eng

class TrafficLight : public eng::Component, public EnvironmentProp {
public:
    static constexpr float kFlickerInterval = 5;
    static constexpr float kFlickerDuration = 1;
    static constexpr float kWobbleInterval = 10;
    static constexpr float kTapSpacing = 2;

    int slightRotationTriggerId;
    int tapRotationTriggerId;
    eng::GameObject* topColoredLight = nullptr;
    eng::GameObject* middleColoredLight = nullptr;
    eng::GameObject* bottomColoredLight = nullptr;
    eng::GameObject* topGrayLight = nullptr;
    eng::GameObject* middleGrayLight = nullptr;
    eng::GameObject* bottomGrayLight = nullptr;
    float lastTimeLightFlicked = 0;
    float lastTimeSlightRotation = 0;
    float lastTimeTap = 0;
    eng::Animator* animator = nullptr;

    TrafficLight();
    void Awake() override;
    void Update() override;
    void Tap() override;

private:
    void FlickerCheck();
    void WobbleCheck();
    void Flicker(eng::GameObject* colored, eng::GameObject* gray);
};
