#pragma once
// The game camera: fits the lot into the view and swings between the menu pose (yaw 0) and the
// play pose (yaw -15), keeping its authored pitch and roll. On start it runs the opening zoom,
// which ends by showing the start panel of the environment. Class-level; one scene object,
// tagged "MainCamera", carries the camera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/StaticState.h"
#include "engine/routine/Routine.h"

struct Level;

namespace eng {
class Camera;
}

class CameraController : public eng::Component {
public:
    static constexpr float kSwingDuration = 0.5f;
    static constexpr float kMenuYaw = 0;
    static constexpr float kPlayYaw = -15;
    static constexpr float kZoomDuration = 1.5f;
    static constexpr float kZoomStartFov = 45;
    static constexpr float kZoomEndFov = 50;

    static inline CameraController* instance = nullptr;
    static inline eng::Camera* MainCamera = nullptr;
    static inline float hfov = 0; // horizontal field of view in radians, measured at start-up

    // The camera transform, in world space.
    static eng::Vec3 Position();
    static void SetPosition(const eng::Vec3& position);
    static eng::Quat Rotation();
    static void SetRotation(const eng::Quat& rotation);
    static eng::Vec3 Forward();
    static eng::Vec3 Euler();
    static void SetEuler(const eng::Vec3& euler);

    // The menu pose for the level, at once.
    static void Init(const Level* level);
    static void ChangeAngleToGamePosition(const Level* level);
    static void ChangeAngleToMenuPosition(const Level* level);
    // The point at height h above centre from which a view along forward frames width across.
    static eng::Vec3 GetCameraPosition(eng::Vec3 centre, float width, eng::Vec3 forward);

    void Start() override;
    static void ResetStatics();
    // In the header, so every program that uses the class registers it, from a static library too.
    static inline eng::StaticReset resetStatics_{&ResetStatics};

private:
    // Width framed: W + 5 for the menu pose, the diagonal minus 1 for the play pose.
    static float MenuWidth(const Level& level);
    static float GameWidth(const Level& level);
    static eng::Vec3 Centre(const Level& level);
    // The pose that frames width around the lot's centre at this yaw, keeping pitch and roll.
    static void PoseFor(const Level& level, float width, float yaw, eng::Vec3& position, eng::Vec3& euler);
    static void Swing(const Level* level, float width, float yaw);
    eng::Routine SwingTo(eng::Vec3 position, eng::Vec3 euler);
    eng::Routine OpeningZoom();

    eng::RoutineHandle swing_;
};
