#pragma once
// The arrow sign beside the road. Its top row of arrows lights up one step further with each tap
// (four steps, then round again; 2 s between taps at the first and last steps, 1 s between the
// middle ones, sooner taps ignored); now and then, after its first 30 s, the middle or the bottom
// arrows run on their own. The six triggers are played by whatever lights the model.
#include "engine/core/Component.h"
#include "simulation/EnvironmentProp.h"

namespace eng {
class Animator;
}

class ArrowSign : public eng::Component, public EnvironmentProp {
public:
    static constexpr float kIdleInterval = 30;
    static constexpr float kLongSpacing = 2;  // before the first and after the third step
    static constexpr float kShortSpacing = 1; // between the middle steps

    int bottomArrowTriggerId;
    int middleArrowTriggerId;
    int topArrowFirstTriggerId;
    int topArrowSecondTriggerId;
    int topArrowThirdTriggerId;
    int topArrowFourthTriggerId;
    int arrowState = 0; // which top-arrow trigger the next tap fires: 0 to 3
    eng::Animator* animator = nullptr;
    float lastTime = 0;
    float lastTimeBottomArrows = 0;

    ArrowSign();
    void Awake() override;
    void Update() override;
    void Tap() override;
};
