#pragma once
// The rectangle of a user-interface element, laid out inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0 = its left or bottom edge, 1 = its right
// or top edge); the pivot is the fraction of this rectangle that the anchored position places and
// that rotation and scale turn about. The size is the span between the anchors plus sizeDelta; the
// anchored position is the pivot's offset from the anchor point (the anchors' span blended by the
// pivot). An element whose parent has no rectangle lays out against an empty rectangle at the
// parent's origin, so there sizeDelta is the size and the anchored position the local position.
//
// The element's place is also written into its Transform's local position (z kept), so that
// transform moves, tweens and world positions work on UI objects; a move made through the
// Transform is taken back into the anchored position the next time the rectangle is read.
// The Transform's rotation and scale turn and scale the element about its pivot.
//
// "World" for an element of a screen-space overlay canvas is the screen in pixels (bottom-left
// origin); for a world-space canvas it is the 3D world, the element lying in its canvas's plane.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition() const;

    // Every setter keeps the other values, as written; children are laid out again.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Sets sizeDelta so that the size along one axis (0 = x, 1 = y) becomes size.
    void SetSizeWithCurrentAnchors(int axis, float size);

    Vec2 Size() const;
    // In this element's own space: the origin is the pivot.
    Rect GetRect() const;
    // In the parent's rectangle, measured from its lower-left corner, before this element's own
    // rotation and scale.
    Rect RectInParent() const;

    // The bounds of this rectangle in its outermost canvas's own space (canvas units, origin at
    // the canvas's pivot): for a world-space canvas, the place in the canvas object's plane.
    Rect RectInCanvas() const;

    // Lower-left, upper-left, upper-right, lower-right, in world (screen pixels for an overlay canvas).
    void GetWorldCorners(Vec3 corners[4]) const;
    // From the element's space (origin at the pivot) to world, as described above.
    Mat4 LocalToWorld() const;
    // The screen-pixel bounds of the four corners; a world-space element is seen through its
    // canvas's event camera (empty when there is none).
    Rect ScreenRect() const;

    // The rectangle of the parent object, or null when it has none.
    RectTransform* ParentRect() const;
    // The outermost canvas this element lies in, or null.
    Canvas* RootCanvas() const;

    // Writes the layout of this element and all its descendants into their transforms.
    void LayoutSubtree();

    void Awake() override;

private:
    // Takes a move made through the Transform since the last layout into the anchored position.
    void AbsorbTransformMove() const;
    // Writes the anchored place into the Transform's local position.
    void WriteLayout();
    // Brings every ancestor's layout and this one up to date, outermost first.
    void RefreshChain() const;
    Vec2 AnchorPoint() const; // in the parent's space (origin at the parent's pivot)
    bool IsOverlayRoot() const;
    void SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{0, 0};
    mutable Vec2 written_{0, 0}; // the local position this component last wrote
};

} // namespace eng
