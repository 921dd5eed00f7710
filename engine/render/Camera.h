#pragma once
// A camera: where the scene is seen from, how it is projected and onto which part of the screen.
// The view is left-handed: looking along the transform's Forward() with Up() up, +x of the view
// shows to the right. A camera above the lot looking straight down with yaw 0 shows +x to the
// right and +z up the screen. Screen points are pixels with the origin at the bottom-left.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60;       // vertical, degrees (perspective)
    float orthographicSize = 5;   // half the view height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;              // cameras draw by rising depth
    uint32_t cullingMask = 0xFFFFFFFFu; // bit n: objects on layer n are drawn
    bool postProcessing = false;  // full-screen passes run for this camera
    std::optional<Rect> pixelViewport; // pixels of the screen drawn into; none: the whole screen

    // The first live camera whose object is tagged "MainCamera", in the current scene.
    static Camera* main();
    static std::vector<Camera*> AllCameras();

    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    float Aspect() const;
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // Pixels (bottom-left origin); z = distance in front of the camera along its view direction.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The inverse: z of the screen point is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // Starts on the near plane; unit direction away from the camera.
    Ray ScreenPointToRay(const Vec2& screen) const;
    // Viewport points run from (0, 0) at the bottom-left of the pixel viewport to (1, 1).
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    // World length covered by one pixel (vertically, and horizontally: pixels are square) at a
    // distance in front of the camera. The same at every distance when orthographic.
    float PixelWorldSize(float distance) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at a distance in front of the camera.
    Vec2 HalfViewSize(float distance) const;
};

} // namespace eng
