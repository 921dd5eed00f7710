/*
 * Computes an element's size and place from its parent's rectangle and keeps the Transform in step
 * with them. Sizes are not stored but worked out by climbing the parents on each call. written_
 * links the two sides: AbsorbTransformMove compares the Transform with it to find outside moves,
 * and WriteLayout overwrites both, so absorbing has to come first wherever such a move should
 * survive.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

Mat4 LocalMatrix(const Transform& t) {
    return glm::translate(Mat4(1), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
           glm::scale(Mat4(1), t.LocalScale());
}

} // namespace

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform()->Parent();
    return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (Transform* t = GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

bool RectTransform::IsOverlayRoot() const {
    Canvas* canvas = GetGameObject()->GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas() && canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
}

// The climb ends at an overlay root or an element without a parent rectangle. An overlay root
// ignores its own anchors: 1920 pixels at scale 2 are 960 units. Elsewhere, parent width 400,
// anchors 0 to 1 and sizeDelta -20 give 380.
Vec2 RectTransform::Size() const {
    if (IsOverlayRoot()) {
        float scale = GetGameObject()->GetComponent<Canvas>()->ScaleFactor();
        return Vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) / scale;
    }
    RectTransform* parent = ParentRect();
    Vec2 parentSize = parent ? parent->Size() : Vec2(0, 0);
    return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

// For a parent 400 wide with pivot 0.5, the left edge is at -200; anchors 0.5 to 1 blended by
// pivot 0.5 give 0.75, so the point is at -200 + 300 = 100.
Vec2 RectTransform::AnchorPoint() const {
    RectTransform* parent = ParentRect();
    if (!parent) return {0, 0};
    Vec2 parentSize = parent->Size();
    Vec2 parentMin = -parent->Pivot() * parentSize;
    return parentMin + glm::mix(anchorMin_, anchorMax_, pivot_) * parentSize;
}

// The local position the object had becomes its anchored position.
void RectTransform::Awake() {
    // With the default anchors and a parent pivot of 0.5 the anchor point is 0, so the object
    // stays put; other values shift it by the anchor point.
    anchoredPosition_ = Vec2(GetTransform()->LocalPosition());
    WriteLayout();
}

// If 100 was written and the Transform now says 130, the anchored position grows by 30. Updating
// written_ keeps the same move from being added twice.
void RectTransform::AbsorbTransformMove() const {
    Vec2 now(GetTransform()->LocalPosition());
    if (now == written_) return;
    anchoredPosition_ += now - written_;
    written_ = now;
}

void RectTransform::WriteLayout() {
    Transform& t = *GetTransform();
    float z = t.LocalPosition().z;
    if (IsOverlayRoot()) {
        // The overlay canvas is the screen: its space is scaled from canvas units to pixels.
        float scale = GetGameObject()->GetComponent<Canvas>()->ScaleFactor();
        Vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
        // Puts the lower-left corner at pixel (0, 0): at width 1920 and pivot 0.5 the pivot sits
        // at 960, with 960 pixels of canvas to its left.
        written_ = pivot_ * screen;
        t.SetLocalPosition({written_, z});
        t.SetLocalScale({scale, scale, scale});
        if (t.LocalRotation() != Quat(1, 0, 0, 0)) t.SetLocalRotation(Quat(1, 0, 0, 0));
        return;
    }
    written_ = AnchorPoint() + anchoredPosition_;
    t.SetLocalPosition({written_, z});
}

void RectTransform::LayoutSubtree() {
    AbsorbTransformMove();
    WriteLayout();
    for (Transform* child : GetTransform()->Children())
        if (auto* rect = child->GetGameObject()->GetComponent<RectTransform>()) rect->LayoutSubtree();
}

void RectTransform::RefreshChain() const {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = const_cast<RectTransform*>(this); r; r = r->ParentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->AbsorbTransformMove();
        (*it)->WriteLayout();
    }
}

Vec2 RectTransform::AnchoredPosition() const {
    AbsorbTransformMove();
    return anchoredPosition_;
}

// Doesn't absorb first, so a Transform move not yet read is replaced by v. Children need no new
// layout, as their local places depend on this element's size and pivot, not its position.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    WriteLayout();
}

// The anchored position is kept, so new anchors move the element: both going from 0.5 to 1 in a
// parent 400 wide shifts it by 200.
void RectTransform::SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta) {
    AbsorbTransformMove();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    LayoutSubtree();
}

void RectTransform::SetAnchorMin(Vec2 v) { SetLayout(v, anchorMax_, pivot_, sizeDelta_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetLayout(anchorMin_, v, pivot_, sizeDelta_); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) { SetLayout(min, max, pivot_, sizeDelta_); }
void RectTransform::SetPivot(Vec2 v) { SetLayout(anchorMin_, anchorMax_, v, sizeDelta_); }
void RectTransform::SetSizeDelta(Vec2 v) { SetLayout(anchorMin_, anchorMax_, pivot_, v); }

// The span between the anchors stays fixed, so the difference goes into sizeDelta: span 200 and
// delta 50 make 250, and asking for 300 raises delta to 100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 delta = sizeDelta_;
    delta[axis] += size - Size()[axis];
    SetSizeDelta(delta);
}

Rect RectTransform::GetRect() const {
    Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// parentOffset moves the origin from the parent's pivot to its corner. A centred element 100 wide
// in a parent 400 wide, both with pivot 0.5, starts at 200 - 50 = 150.
Rect RectTransform::RectInParent() const {
    RectTransform* parent = ParentRect();
    Vec2 parentOffset = parent ? parent->Pivot() * parent->Size() : Vec2(0, 0);
    Vec2 size = Size();
    Vec2 corner = AnchorPoint() + AnchoredPosition() + parentOffset - pivot_ * size;
    return {corner.x, corner.y, size.x, size.y};
}

Mat4 RectTransform::LocalToWorld() const {
    RefreshChain();
    Canvas* root = RootCanvas();
    if (!root || root->GetRenderMode() != RenderMode::ScreenSpaceOverlay) return GetTransform()->LocalToWorldMatrix();
    // The screen is the world of an overlay canvas, wherever its object hangs in the scene.
    Mat4 m(1);
    // The root's own matrix is included before the loop stops; transforms above it are left out.
    for (Transform* t = GetTransform(); t; t = t->Parent()) {
        m = LocalMatrix(*t) * m;
        if (t == root->GetTransform()) break;
    }
    return m;
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    Mat4 m = LocalToWorld();
    Rect r = GetRect();
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) corners[i] = Vec3(m * Vec4(local[i], 0, 1));
}

namespace {

// Takes x and y only and aligns the box with the axes, so a 100 by 100 square turned by 45 degrees
// gives about 141 by 141.
Rect Bounds(const Vec3 corners[4]) {
    Vec2 lo(corners[0]), hi(corners[0]);
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, Vec2(corners[i]));
        hi = glm::max(hi, Vec2(corners[i]));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace

Rect RectTransform::RectInCanvas() const {
    Vec3 corners[4];
    GetWorldCorners(corners);
    Canvas* root = RootCanvas();
    RectTransform* canvasRect = root ? root->Rect() : nullptr;
    if (!canvasRect) return Bounds(corners);
    Mat4 canvasToWorld = canvasRect->LocalToWorld();
    if (glm::determinant(canvasToWorld) == 0) return {}; // a canvas scaled to nothing
    Mat4 toCanvas = glm::inverse(canvasToWorld);
    for (Vec3& c : corners) c = Vec3(toCanvas * Vec4(c, 1));
    return Bounds(corners);
}

Rect RectTransform::ScreenRect() const {
    Vec3 corners[4];
    GetWorldCorners(corners);
    Canvas* root = RootCanvas();
    if (root && !root->IsOverlay()) {
        Camera* camera = root->EventCamera();
        if (!camera) return {};
        for (Vec3& c : corners) c = camera->WorldToScreenPoint(c);
    }
    return Bounds(corners);
}

} // namespace eng
