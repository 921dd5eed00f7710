#pragma once
// The game camera: fits the lot into the view and swings between the menu pose (yaw 0) and the
// play pose (yaw -15), keeping its authored pitch and roll. On start it runs the opening zoom,
// which ends by showing the start panel of the environment. Class-level; one scene object,
// tagged "MainCamera", carries the camera.
//
// Framing, for any window shape: a pose looks at the lot's centre from the distance of the
// width rule below (W + 5 on the menu, the diagonal minus 1 in play), moved in where that shows
// a cell smaller than kMinCellUnits, and moved out where the lot, its exits and the tops of the
// cars would not all lie in the free area: the screen less the HUD's bands (game/HudBands.h: at
// the top and the bottom in portrait, mostly at the sides in landscape); a big
// lot brought in to fill the free area is centred in it rather than looked at through its centre. When
// the screen changes size, the view is measured again and the pose refitted at once.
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
    static inline float hfov = 0; // horizontal field of view in radians, measured at start-up and on resize

    // The kerb and the verge round the lot that stay on screen: cars leave across them.
    static constexpr float kExitMargin = 0.5f;
    // The tops of the tallest cars and obstacles stay on screen too.
    static constexpr float kTallest = 1.2f;
    // A cell is shown at least this many canvas units across, where the free area allows.
    static constexpr float kMinCellUnits = 70;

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
    // Width framed: W + 5 for the menu pose, the diagonal minus 1 for the play pose.
    static float MenuWidth(const Level& level);
    static float GameWidth(const Level& level);

    // Distance from the lot's centre, looking along forward (rotation), at which the framed box
    // of the level fills the free area of the current screen at the resting field of view.
    static float FitDistance(const Level& level, const eng::Quat& rotation);

    // The class-level pointer to this one goes with it (a rebuilt scene has a new one).
    ~CameraController() override;
    void Start() override;
    // Refits the pose when the screen has changed size.
    void LateUpdate() override;
    static void ResetStatics();
    // In the header, so every program that uses the class registers it, from a static library too.
    static inline eng::StaticReset resetStatics_{&ResetStatics};

private:
    enum class Pose { None, Menu, Play };
    static eng::Vec3 Centre(const Level& level);
    // The pose that frames width around the lot's centre at this yaw, keeping pitch and roll.
    static void PoseFor(const Level& level, Pose pose, eng::Vec3& position, eng::Vec3& euler);
    static void Swing(const Level* level, Pose pose);
    static void MeasureView();
    // The camera position that fills the free area with the lot's box, its image centred there.
    static eng::Vec3 CentredFit(const Level& level, const eng::Quat& rotation);
    eng::Routine SwingTo(eng::Vec3 position, eng::Vec3 euler);
    eng::Routine OpeningZoom();

    eng::RoutineHandle swing_;
    static inline float configuredFov_ = 0; // the authored vertical field of view, degrees
    static inline Pose pose_ = Pose::None;  // the pose shown or swung to last
    static inline int screenWidth_ = 0, screenHeight_ = 0; // the screen the pose was fitted to
};
