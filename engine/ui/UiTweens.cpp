/*
 * Animates a rectangle's anchored position or size by giving Tweens::To a getter, a setter, an end
 * value and a duration. The lambdas hold the bare pointer, so rect is also passed as the target
 * that bounds the tween's life. A null rect is logged and yields a default Tween.
 */
#include "engine/ui/UiTweens.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace eng::UiTweens {
namespace {

bool Present(const RectTransform* rect, const char* what) {
    if (rect) return true;
    Log::Error(std::string("UiTweens::") + what + ": no rect transform");
    return false;
}

} // namespace

Tween AnchorPos(RectTransform* rect, const Vec2& end, float duration) {
    if (!Present(rect, "AnchorPos")) return {};
    return Tweens::To([rect] { return rect->AnchoredPosition(); },
                      [rect](const Vec2& v) { rect->SetAnchoredPosition(v); }, end, duration, rect);
}

Tween AnchorPosX(RectTransform* rect, float end, float duration) {
    if (!Present(rect, "AnchorPosX")) return {};
    // The setter reads y afresh at each step instead of capturing it at the start, so a change
    // made to y while this runs is kept.
    return Tweens::To([rect] { return rect->AnchoredPosition().x; },
                      [rect](float x) { rect->SetAnchoredPosition({x, rect->AnchoredPosition().y}); }, end, duration,
                      rect);
}

Tween AnchorPosY(RectTransform* rect, float end, float duration) {
    if (!Present(rect, "AnchorPosY")) return {};
    // Likewise x is reread at each step, which lets this run alongside AnchorPosX on one
    // rectangle.
    return Tweens::To([rect] { return rect->AnchoredPosition().y; },
                      [rect](float y) { rect->SetAnchoredPosition({rect->AnchoredPosition().x, y}); }, end, duration,
                      rect);
}

Tween SizeDelta(RectTransform* rect, const Vec2& end, float duration) {
    if (!Present(rect, "SizeDelta")) return {};
    return Tweens::To([rect] { return rect->SizeDelta(); }, [rect](const Vec2& v) { rect->SetSizeDelta(v); }, end,
                      duration, rect);
}

} // namespace eng::UiTweens
