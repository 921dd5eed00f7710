#pragma once
// Tweens of user-interface rectangles, in the manner of Tweens.h: the rectangle is the target, so
// the tween dies with it and answers to Tweens::Kill(rect).
//
//     UiTweens::AnchorPosY(moveCar, 130, 0.5f);
//     UiTweens::AnchorPos(finger, q, 0.4f).From(q + Vec2(0, 50)).SetLoops(-1, LoopType::Yoyo);
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class RectTransform;

namespace UiTweens {

Tween AnchorPos(RectTransform* rect, const Vec2& end, float duration);
Tween AnchorPosX(RectTransform* rect, float end, float duration);
Tween AnchorPosY(RectTransform* rect, float end, float duration);
Tween SizeDelta(RectTransform* rect, const Vec2& end, float duration);

} // namespace UiTweens
} // namespace eng
