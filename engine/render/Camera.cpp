/*
 * Converts between world, viewport and screen space for one camera, and lists the cameras of the
 * current scene. The point conversions do not use the matrices: they project onto the transform's
 * axes and scale by HalfViewSize, so that function and ProjectionMatrix must agree on the field of
 * view and the orthographic size. Everything measured in pixels starts from PixelRect.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderRegistry.h"

namespace eng {

Camera* Camera::main() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    // Order matters: with several tagged cameras, the first in the registry's list wins.
    for (Camera* c : scene->System<RenderRegistry>().Cameras())
        if (c->GetGameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    Scene* scene = Scene::Current();
    if (!scene) return {};
    return scene->System<RenderRegistry>().Cameras();
}

void Camera::OnEnable() { RenderRegistry::Of(*this).Add(this); }
void Camera::OnDisable() { RenderRegistry::Of(*this).Remove(this); }

Rect Camera::PixelRect() const {
    if (pixelViewport) return *pixelViewport;
    return Rect{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    // A viewport without height would divide by zero; 1 keeps the projection finite.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = *GetTransform();
    Vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

Mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect, nearClipPlane, farClipPlane);
}

Vec2 Camera::HalfViewSize(float distance) const {
    // Half the vertical angle spans half the height: 60 degrees at distance 10 gives 10 *
    // tan(30°), about 5.77. A negative distance gives a negative size in perspective.
    float h = orthographic ? orthographicSize : distance * std::tan(fieldOfView * kDeg2Rad * 0.5f);
    return {h * Aspect(), h};
}

// Splits the offset from the camera into right, up and forward parts. Behind a perspective camera
// both z and the half sizes are negative, so x and y come out mirrored; callers must check the
// sign of z.
Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Transform& t = *GetTransform();
    Vec3 local = world - t.Position();
    float x = glm::dot(local, t.Right());
    float y = glm::dot(local, t.Up());
    float z = glm::dot(local, t.Forward());
    Vec2 half = HalfViewSize(z);
    // A point in the camera's own plane has no perspective image; keep it finite.
    if (half.y == 0) half = {1e-6f * Aspect(), 1e-6f};
    // The view's centre maps to 0.5 and its edges to 0 and 1: x = half.x gives 0.5 + 0.5 = 1.
    Vec3 viewport{0.5f + 0.5f * x / half.x, 0.5f + 0.5f * y / half.y, z};
    return ViewportToScreenPoint(viewport);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Transform& t = *GetTransform();
    Vec3 viewport = ScreenToViewportPoint(screen);
    Vec2 half = HalfViewSize(screen.z);
    // Takes 0..1 to -1..1 before scaling, so a viewport x of 0.25 lands at -0.5 * half.x.
    float x = (viewport.x * 2 - 1) * half.x;
    float y = (viewport.y * 2 - 1) * half.y;
    return t.Position() + t.Right() * x + t.Up() * y + t.Forward() * screen.z;
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    // Two points under the same pixel give the direction for both projections: perspective rays
    // fan out, orthographic ones run parallel. The far plane must lie beyond the near one.
    Vec3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vec3 onFar = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
    return Ray{onNear, glm::normalize(onFar - onNear)};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    Rect r = PixelRect();
    // An empty viewport divides by 1 instead of 0.
    float w = r.width != 0 ? r.width : 1.0f;
    float h = r.height != 0 ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

float Camera::PixelWorldSize(float distance) const {
    float h = PixelHeight();
    // Full view height over pixel height: an orthographicSize of 5 on 1000 pixels gives 0.01 units
    // per pixel.
    return h > 0 ? 2 * HalfViewSize(distance).y / h : 0.0f;
}

} // namespace eng
