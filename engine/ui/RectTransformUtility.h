#pragma once
// Conversions between screen points and rectangles.
#include "engine/core/Math.h"

namespace eng {

class Camera;
class RectTransform;

struct RectTransformUtility {
    // The point, in the rectangle's own space (origin at its pivot), where the screen point meets
    // the rectangle's plane. camera is the one the rectangle is seen through; it is not used for
    // a rectangle on an overlay canvas, which is on the screen itself. False when the view ray
    // runs along the plane or meets it behind the camera, or the rectangle has no area.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint, const Camera* camera,
                                                   Vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint,
                                             const Camera* camera = nullptr);
    // Where a ray meets the rectangle's plane (in front of its origin), in the rectangle's space,
    // and how far along the ray.
    static bool RayToLocalPoint(const RectTransform* rect, const Ray& ray, Vec2& localPoint, float& distance);
};

} // namespace eng
