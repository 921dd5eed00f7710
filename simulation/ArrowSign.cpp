/*
 * Turns taps and idle time into animator triggers. Awake finds the animator and starts two
 * separate clocks, one for Tap and one for Update, so taps never delay the idle arrows or the
 * reverse. Both clocks keep running without an animator.
 */
#include "simulation/ArrowSign.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"

ArrowSign::ArrowSign()
    : bottomArrowTriggerId(eng::Animator::StringToHash("Bottom Arrow Trigger")),
      middleArrowTriggerId(eng::Animator::StringToHash("Middle Arrow Trigger")),
      topArrowFirstTriggerId(eng::Animator::StringToHash("Top Arrow First Trigger")),
      topArrowSecondTriggerId(eng::Animator::StringToHash("Top Arrow Second Trigger")),
      topArrowThirdTriggerId(eng::Animator::StringToHash("Top Arrow Third Trigger")),
      topArrowFourthTriggerId(eng::Animator::StringToHash("Top Arrow Fourth Trigger")) {}

void ArrowSign::Awake() {
    animator = GetGameObject()->GetComponent<eng::Animator>();
    arrowState = 0;
    // Starting from the current time means a tap within 2 s of Awake is ignored too.
    lastTime = lastTimeBottomArrows = eng::Time::time;
}

void ArrowSign::Update() {
    const float now = eng::Time::time;
    if (now - lastTimeBottomArrows < kIdleInterval) return;
    // Restarted before the draw, so a losing draw also costs a full interval.
    lastTimeBottomArrows = now;
    if (eng::Random::Value() > 0.5f || !animator) return;
    // A second draw: each trigger gets about a quarter of the intervals.
    animator->SetTrigger(eng::Random::Value() <= 0.5f ? middleArrowTriggerId : bottomArrowTriggerId);
}

void ArrowSign::Tap() {
    const float now = eng::Time::time;
    const float spacing = arrowState == 0 || arrowState == 3 ? kLongSpacing : kShortSpacing;
    if (now - lastTime < spacing) return;
    lastTime = now;
    const int triggers[4] = {topArrowFirstTriggerId, topArrowSecondTriggerId, topArrowThirdTriggerId,
                             topArrowFourthTriggerId};
    if (animator) animator->SetTrigger(triggers[arrowState]);
    arrowState = (arrowState + 1) % 4;
}
