#pragma once
// A vertical list: its content rectangle, a child of this element (the viewport), moves up and
// down under a dragging finger or the mouse wheel, never past either end. The content is anchored
// and pivoted at the viewport's top; its anchored y is how far it is scrolled.
//
// A drag that goes further than kDragThreshold pixels takes the press for the list, so the button
// it began on is not clicked at the release (PointerEventData::eligibleForClick). What shows
// outside the viewport is the layout's business: this component does not clip.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace eng {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IScrollHandler {
public:
    static constexpr float kDragThreshold = 10; // screen pixels

    RectTransform* content = nullptr;
    float scrollSensitivity = 120; // layout units per wheel notch

    // Layout units the content is scrolled up from its top place, from 0 to MaxOffset().
    float Offset() const;
    float MaxOffset() const;
    // Clamped to the ends.
    void SetOffset(float offset);
    // The least scroll that shows the element (a descendant of the content) wholly inside the
    // viewport, its top first when it is taller than the viewport.
    void ScrollIntoView(const RectTransform& element);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    // Screen pixels per layout unit of the viewport, vertically.
    float PixelsPerUnit() const;

    float dragStartOffset_ = 0;
    bool draggingList_ = false;
};

} // namespace eng
