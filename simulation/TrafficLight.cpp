/*
 * Runs two independent timers from Update, one swapping a lamp's coloured object for its grey one
 * and one firing the wobble trigger. Both measure from stored times that Awake sets. The time of
 * the last tap is shared: it spaces the taps and also holds back the wobble.
 */
#include "simulation/TrafficLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"

TrafficLight::TrafficLight()
    : slightRotationTriggerId(eng::Animator::StringToHash("Slight Rotation Trigger")),
      tapRotationTriggerId(eng::Animator::StringToHash("Tap Rotation Trigger")) {}

void TrafficLight::Awake() {
    animator = GetGameObject()->GetComponent<eng::Animator>();
    // Counting from waking, the first flicker can come after 5 s and the first wobble after 10 s;
    // taps are refused for the first 2 s.
    lastTimeSlightRotation = lastTimeLightFlicked = lastTimeTap = eng::Time::time;
}

void TrafficLight::Update() {
    FlickerCheck();
    WobbleCheck();
}

void TrafficLight::FlickerCheck() {
    const float now = eng::Time::time;
    if (now - lastTimeLightFlicked < kFlickerInterval) return;
    lastTimeLightFlicked = now;
    if (eng::Random::Value() > 0.5f) return;
    // The second test draws a fresh number, so with uniform draws the shares are about 34% top,
    // 44% middle (0.66 x 0.67) and 22% bottom.
    if (eng::Random::Value() > 0.66f)
        Flicker(topColoredLight, topGrayLight);
    else if (eng::Random::Value() > 0.33f)
        Flicker(middleColoredLight, middleGrayLight);
    else
        Flicker(bottomColoredLight, bottomGrayLight);
}

void TrafficLight::Flicker(eng::GameObject* colored, eng::GameObject* gray) {
    if (colored) colored->SetActive(false);
    if (gray) gray->SetActive(true);
    // The lamps may be gone with the environment before the second is up.
    eng::Handle<eng::GameObject> lit(colored), unlit(gray);
    eng::Tweens::DelayedCall(
        kFlickerDuration,
        [lit, unlit] {
            if (eng::GameObject* o = lit.Get()) o->SetActive(true);
            if (eng::GameObject* o = unlit.Get()) o->SetActive(false);
        },
        this);
}

void TrafficLight::WobbleCheck() {
    const float now = eng::Time::time;
    // A wobble held back by a tap keeps its old time, so it is due once the 2 s are over.
    if (now - lastTimeSlightRotation < kWobbleInterval || now - lastTimeTap < kTapSpacing) return;
    lastTimeSlightRotation = now;
    if (eng::Random::Value() <= 0.5f && animator) animator->SetTrigger(slightRotationTriggerId);
}

void TrafficLight::Tap() {
    const float now = eng::Time::time;
    if (now - lastTimeTap < kTapSpacing) return;
    lastTimeTap = now;
    if (animator) animator->SetTrigger(tapRotationTriggerId);
}
