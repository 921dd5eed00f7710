#include "game/CameraController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "game/EnvironmentController.h"
#include "game/HudBands.h"
#include "game/LevelController.h"
#include "level/Level.h"

using eng::Vec3;

namespace {
eng::Transform* CameraTransform() {
    return CameraController::MainCamera ? CameraController::MainCamera->GetTransform() : nullptr;
}
} // namespace

void CameraController::ResetStatics() {
    instance = nullptr;
    MainCamera = nullptr;
    hfov = 0;
    configuredFov_ = 0;
    pose_ = Pose::None;
    screenWidth_ = screenHeight_ = 0;
}

Vec3 CameraController::Position() { return CameraTransform() ? CameraTransform()->Position() : Vec3(0); }

void CameraController::SetPosition(const Vec3& position) {
    if (eng::Transform* t = CameraTransform()) t->SetPosition(position);
}

eng::Quat CameraController::Rotation() { return CameraTransform() ? CameraTransform()->Rotation() : eng::Quat(1, 0, 0, 0); }

void CameraController::SetRotation(const eng::Quat& rotation) {
    if (eng::Transform* t = CameraTransform()) t->SetRotation(rotation);
}

Vec3 CameraController::Forward() { return CameraTransform() ? CameraTransform()->Forward() : Vec3(0, 0, 1); }

Vec3 CameraController::Euler() { return CameraTransform() ? CameraTransform()->EulerAngles() : Vec3(0); }

void CameraController::SetEuler(const Vec3& euler) {
    if (eng::Transform* t = CameraTransform()) t->SetEulerAngles(euler);
}

CameraController::~CameraController() {
    if (instance != this) return;
    instance = nullptr;
    MainCamera = nullptr; // this object's camera
}

void CameraController::Start() {
    instance = this;
    MainCamera = GetGameObject()->GetComponent<eng::Camera>();
    if (!MainCamera) {
        eng::Log::Error("CameraController: '" + GetGameObject()->name + "' has no camera");
        return;
    }
    configuredFov_ = MainCamera->fieldOfView;
    MeasureView();
    MainCamera->fieldOfView = kZoomStartFov;
    StartRoutine(OpeningZoom());
}

void CameraController::MeasureView() {
    hfov = 2 * std::atan(std::tan(configuredFov_ * eng::kDeg2Rad / 2) * MainCamera->Aspect());
    screenWidth_ = eng::Screen::width;
    screenHeight_ = eng::Screen::height;
}

void CameraController::LateUpdate() {
    if (!MainCamera || (eng::Screen::width == screenWidth_ && eng::Screen::height == screenHeight_)) return;
    MeasureView();
    const Level* level = LevelController::CurrentLevel;
    if (!level || pose_ == Pose::None) return;
    // A swing under way ends where the new screen wants it, at once.
    swing_.Stop();
    Vec3 position, euler;
    PoseFor(*level, pose_, position, euler);
    SetPosition(position);
    SetEuler(euler);
}

eng::Routine CameraController::OpeningZoom() {
    // The game controller makes the environment on its first frame.
    co_await eng::Wait::Frame();
    eng::Handle<EnvironmentController> environment = LevelController::Environment;
    float time = 0;
    while (true) {
        co_await eng::Wait::Frame();
        time += eng::Time::deltaTime;
        if (time >= kZoomDuration) break;
        MainCamera->fieldOfView =
            kZoomStartFov + (kZoomEndFov - kZoomStartFov) * eng::EaseValue(eng::Ease::BackOut, time / kZoomDuration);
    }
    MainCamera->fieldOfView = kZoomEndFov;
    if (EnvironmentController* shown = environment.Get()) shown->ShowStartPanel();
}

Vec3 CameraController::GetCameraPosition(Vec3 centre, float width, Vec3 forward) {
    const float d = width / (2 * std::tan(hfov / 2));
    float h = std::fabs(forward.y * d);
    if (h >= 90) h = 0.9f * h;
    const float t = -h / forward.y;
    return {centre.x - forward.x * t, centre.y + h, centre.z - forward.z * t};
}

float CameraController::MenuWidth(const Level& level) { return static_cast<float>(level.size.x) + 5; }

float CameraController::GameWidth(const Level& level) {
    const int squared = level.size.x * level.size.x + level.size.y * level.size.y;
    return std::sqrt(static_cast<float>(squared)) - 1;
}

Vec3 CameraController::Centre(const Level& level) {
    return {static_cast<float>(level.size.x) / 2, 0, static_cast<float>(level.size.y) / 2};
}

namespace {

// The free area in view coordinates, -1 to 1 across the screen; a window too small for the HUD's
// bands frames into the whole of it.
struct FreeArea {
    float left, right, bottom, top;
    float tanH, tanV; // half the view across and up, per unit of depth, at the resting field of view
};

FreeArea FreeAreaOfTheScreen() {
    const float width = static_cast<float>(std::max(eng::Screen::width, 1));
    const float height = static_cast<float>(std::max(eng::Screen::height, 1));
    const float scale = eng::Canvas::ScreenScale();
    FreeArea a;
    a.tanV = std::tan(CameraController::kZoomEndFov * eng::kDeg2Rad / 2);
    a.tanH = a.tanV * width / height;
    const HudBands bands = CurrentHudBands();
    a.left = -1 + 2 * bands.left * scale / width;
    a.right = 1 - 2 * bands.right * scale / width;
    a.top = 1 - 2 * bands.top * scale / height;
    a.bottom = -1 + 2 * bands.bottom * scale / height;
    if (a.right - a.left < 0.4f || a.top - a.bottom < 0.2f || a.left >= 0 || a.right <= 0 || a.bottom >= 0 ||
        a.top <= 0)
        a.left = a.bottom = -1, a.right = a.top = 1;
    return a;
}

// The corners of the box kept on screen: the lot with its verge, from the ground to the car tops.
std::vector<Vec3> FramedCorners(const Level& level) {
    const float w = static_cast<float>(level.size.x), h = static_cast<float>(level.size.y);
    const float m = CameraController::kExitMargin;
    std::vector<Vec3> corners;
    for (float x : {-m, w + m})
        for (float z : {-m, h + m})
            for (float y : {0.0f, CameraController::kTallest}) corners.emplace_back(x, y, z);
    return corners;
}

// The least distance from `aim` along the view at which every corner lies in the free area. A
// corner at view offset (cx, cy) and depth cz + t lies inside a bound b when c / (b tan) <= cz + t,
// whatever the sign of b.
float FitFrom(const std::vector<Vec3>& corners, const Vec3& aim, const eng::Quat& rotation, const FreeArea& a) {
    const Vec3 x = rotation * Vec3(1, 0, 0), y = rotation * Vec3(0, 1, 0), z = rotation * Vec3(0, 0, 1);
    float t = 0;
    for (const Vec3& corner : corners) {
        const Vec3 d = corner - aim;
        const float cx = glm::dot(d, x), cy = glm::dot(d, y), cz = glm::dot(d, z);
        t = std::max({t, cx / (a.right * a.tanH) - cz, cx / (a.left * a.tanH) - cz, cy / (a.top * a.tanV) - cz,
                      cy / (a.bottom * a.tanV) - cz});
    }
    return t;
}

} // namespace

float CameraController::FitDistance(const Level& level, const eng::Quat& rotation) {
    return FitFrom(FramedCorners(level), Centre(level), rotation, FreeAreaOfTheScreen());
}

Vec3 CameraController::CentredFit(const Level& level, const eng::Quat& rotation) {
    const FreeArea a = FreeAreaOfTheScreen();
    const std::vector<Vec3> corners = FramedCorners(level);
    const Vec3 x = rotation * Vec3(1, 0, 0), y = rotation * Vec3(0, 1, 0), z = rotation * Vec3(0, 0, 1);
    Vec3 aim = Centre(level);
    float t = FitFrom(corners, aim, rotation, a);
    // Seen from an angle the lot's far side is smaller than its near side, and turned it sticks
    // out more on one side: move the aim until the box's image is centred in the free area.
    for (int pass = 0; pass < 4; ++pass) {
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Vec3& corner : corners) {
            const Vec3 d = corner - aim;
            const float depth = glm::dot(d, z) + t;
            minX = std::min(minX, glm::dot(d, x) / (depth * a.tanH));
            maxX = std::max(maxX, glm::dot(d, x) / (depth * a.tanH));
            minY = std::min(minY, glm::dot(d, y) / (depth * a.tanV));
            maxY = std::max(maxY, glm::dot(d, y) / (depth * a.tanV));
        }
        const float offX = (minX + maxX - a.left - a.right) / 2, offY = (minY + maxY - a.bottom - a.top) / 2;
        aim += x * (offX * t * a.tanH) + y * (offY * t * a.tanV);
        t = FitFrom(corners, aim, rotation, a);
    }
    return aim - z * t;
}

void CameraController::PoseFor(const Level& level, Pose pose, Vec3& position, Vec3& euler) {
    const Vec3 authored = Euler();
    euler = {authored.x, pose == Pose::Play ? kPlayYaw : kMenuYaw, authored.z};
    const eng::Quat rotation = eng::QuatFromEuler(euler);
    const Vec3 forward = rotation * Vec3(0, 0, 1);
    const Vec3 centre = Centre(level);
    const float width = pose == Pose::Play ? GameWidth(level) : MenuWidth(level);
    const float authoredDistance = glm::length(GetCameraPosition(centre, width, forward) - centre);
    // Where one cell would be shown kMinCellUnits across at the lot's centre.
    const float pixelsPerCell = kMinCellUnits * eng::Canvas::ScreenScale();
    const float cellDistance = static_cast<float>(std::max(eng::Screen::height, 1)) /
                               (2 * std::tan(kZoomEndFov * eng::kDeg2Rad / 2) * pixelsPerCell);
    const float fit = FitDistance(level, rotation);
    const float distance = std::min(authoredDistance, cellDistance);
    // A big lot brought in to fill the free area is centred in it; otherwise the view keeps
    // looking at the lot's centre, from far enough off to show it whole.
    if (distance >= fit) position = centre - forward * distance;
    else if (authoredDistance > fit) position = CentredFit(level, rotation);
    else position = centre - forward * fit;
}

void CameraController::Init(const Level* level) {
    if (!level || !MainCamera) return;
    if (instance) instance->swing_.Stop();
    Vec3 position, euler;
    pose_ = Pose::Menu;
    PoseFor(*level, pose_, position, euler);
    SetPosition(position);
    SetEuler(euler);
}

void CameraController::ChangeAngleToGamePosition(const Level* level) {
    if (level) Swing(level, Pose::Play);
}

void CameraController::ChangeAngleToMenuPosition(const Level* level) {
    if (level) Swing(level, Pose::Menu);
}

void CameraController::Swing(const Level* level, Pose pose) {
    if (!instance || !MainCamera) return;
    pose_ = pose;
    Vec3 position, euler;
    PoseFor(*level, pose, position, euler);
    // A new swing takes over from one still running.
    instance->swing_.Stop();
    instance->swing_ = instance->StartRoutine(instance->SwingTo(position, euler));
}

eng::Routine CameraController::SwingTo(Vec3 position, Vec3 euler) {
    const Vec3 startPosition = Position();
    Vec3 start = Euler();
    // Turn the short way from a yaw just below a full turn.
    if (start.y > 180) start.y -= 360;
    float time = 0;
    while (true) {
        co_await eng::Wait::Frame();
        time += eng::Time::deltaTime;
        if (time >= kSwingDuration) break;
        const float p = eng::EaseValue(eng::Ease::SineInOut, time / kSwingDuration);
        SetPosition(startPosition + (position - startPosition) * p);
        SetEuler(start + (euler - start) * p);
    }
    SetPosition(position);
    SetEuler(euler);
}
