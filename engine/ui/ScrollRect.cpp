/*
 * Scrolls a list by moving its content's anchored y. Dragging, the wheel and ScrollIntoView all
 * write through SetOffset, which clamps to the range given by MaxOffset. A drag is measured from
 * the offset saved in OnBeginDrag, so that has to run before OnDrag.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

float ScrollRect::Offset() const { return content ? content->AnchoredPosition().y : 0; }

float ScrollRect::MaxOffset() const {
    const auto* viewport = GetGameObject()->GetComponent<RectTransform>();
    if (!content || !viewport) return 0;
    // Content shorter than the viewport gives 0; a negative value would hand std::clamp an upper
    // bound below its lower one.
    return std::max(0.0f, content->Size().y - viewport->Size().y);
}

void ScrollRect::SetOffset(float offset) {
    if (!content) return;
    const Vec2 at = content->AnchoredPosition();
    content->SetAnchoredPosition({at.x, std::clamp(offset, 0.0f, MaxOffset())});
}

void ScrollRect::ScrollIntoView(const RectTransform& element) {
    const auto* viewport = GetGameObject()->GetComponent<RectTransform>();
    if (!content || !viewport) return;
    const Rect view = viewport->ScreenRect(), shown = element.ScreenRect();
    const float units = PixelsPerUnit();
    // Scrolled further (a larger offset), the content and the element move up the screen.
    if (shown.y + shown.height > view.y + view.height)
        SetOffset(Offset() - (shown.y + shown.height - view.y - view.height) / units);
    else if (shown.y < view.y)
        SetOffset(Offset() + (view.y - shown.y) / units);
}

float ScrollRect::PixelsPerUnit() const {
    const auto* viewport = GetGameObject()->GetComponent<RectTransform>();
    if (!viewport || viewport->Size().y <= 0) return 1;
    const float pixels = viewport->ScreenRect().height;
    // Callers divide by this, so a viewport without height yields 1 instead of 0.
    return pixels > 0 ? pixels / viewport->Size().y : 1;
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragStartOffset_ = Offset();
    draggingList_ = false;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    const float moved = data.position.y - data.pressPosition.y;
    // The threshold only guards the start: once the list has the drag, moving back near the press
    // point still scrolls. moved is the whole distance from the press, not a step since the last
    // event.
    if (!draggingList_ && std::fabs(moved) <= kDragThreshold) return;
    draggingList_ = true;
    data.eligibleForClick = false;
    // The content follows the finger: up the screen is further down the list.
    SetOffset(dragStartOffset_ + moved / PixelsPerUnit());
}

void ScrollRect::OnScroll(PointerEventData& data) { SetOffset(Offset() - data.scrollDelta.y * scrollSensitivity); }

} // namespace eng
