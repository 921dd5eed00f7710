/*
 * Finds where a line meets a rectangle's plane and gives the hit in the rectangle's own
 * coordinates. The public queries all end in LineToLocal: the ray query calls it directly, the
 * screen query first turns the point into a line, and the containment test checks that result
 * against GetRect. The out parameters are written only on success.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

bool LineToLocal(const RectTransform* rect, const Ray& ray, bool frontOnly, Vec2& localPoint, float& distance) {
    if (!rect) return false;
    Mat4 m = rect->LocalToWorld();
    Vec3 origin(m[3]);
    Vec3 axisX(m[0]);
    Vec3 axisY(m[1]);
    Vec3 normal = glm::cross(axisX, axisY);
    float area = glm::length(normal);
    if (area < 1e-12f) return false; // scaled to nothing along an axis
    float facing = glm::dot(normal, ray.direction);
    // The dot product grows with the normal's length, so the limit is scaled by area; for a unit
    // direction this tests the angle alone, whatever the rectangle's scale.
    if (std::abs(facing) < 1e-6f * area) return false;
    float t = glm::dot(origin - ray.origin, normal) / facing;
    if (frontOnly && t < 0) return false;
    Vec3 offset = ray.GetPoint(t) - origin;
    // Solves offset = x * axisX + y * axisY + z * normal, which undoes rotation, scale and skew:
    // with axisX of length 2, a hit 6 units along it gives x = 3.
    Vec3 uvw = glm::inverse(glm::mat3(axisX, axisY, normal)) * offset;
    localPoint = {uvw.x, uvw.y};
    distance = t;
    return true;
}

} // namespace

bool RectTransformUtility::RayToLocalPoint(const RectTransform* rect, const Ray& ray, Vec2& localPoint,
                                           float& distance) {
    return LineToLocal(rect, ray, true, localPoint, distance);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                              const Camera* camera, Vec2& localPoint) {
    if (!rect) return false;
    Canvas* root = rect->RootCanvas();
    float distance = 0;
    if (!camera || (root && root->IsOverlay())) {
        // On the screen itself: straight through the screen at the point, whatever the element's depth.
        Ray line{{screenPoint.x, screenPoint.y, 0}, {0, 0, 1}};
        // The line starts at depth 0, so an element at negative z is met at a negative distance;
        // frontOnly is false to let that count as a hit.
        return LineToLocal(rect, line, false, localPoint, distance);
    }
    return LineToLocal(rect, camera->ScreenPointToRay(screenPoint), true, localPoint, distance);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint,
                                                        const Camera* camera) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect->GetRect().Contains(local);
}

} // namespace eng
