#include "screens/PopupAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

eng::Vec3 WithHeight(eng::Transform* frame, float y) {
    eng::Vec3 scale = frame->LocalScale();
    scale.y = y;
    return scale;
}

} // namespace

void PopupAnimation::OpenFrame(eng::Transform* frame) {
    if (!frame) return;
    eng::Tweens::Kill(frame);
    eng::Tweens::Scale(frame, WithHeight(frame, 1), kFrameDuration).From(WithHeight(frame, 0));
}

void PopupAnimation::CloseFrame(eng::Transform* frame, std::function<void()> closed) {
    if (!frame) {
        if (closed) closed();
        return;
    }
    eng::Tweens::Kill(frame);
    eng::Tweens::Scale(frame, WithHeight(frame, 0), kFrameDuration)
        .From(WithHeight(frame, 1))
        .OnComplete(std::move(closed));
}

void PopupAnimation::StartShine(eng::Transform* shine) {
    if (!shine) return;
    eng::Tweens::LocalRotate(shine, {0, 0, 360}, kShineTurnDuration, eng::RotateMode::RawEuler)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Restart);
}

void PopupAnimation::StopShine(eng::Transform* shine, bool reset) {
    if (!shine) return;
    eng::Tweens::Kill(shine);
    if (reset) shine->SetLocalEulerAngles(eng::Vec3(0));
}
