#include "game/CameraController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "game/EnvironmentController.h"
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

void CameraController::Start() {
    instance = this;
    MainCamera = GetGameObject()->GetComponent<eng::Camera>();
    if (!MainCamera) {
        eng::Log::Error("CameraController: '" + GetGameObject()->name + "' has no camera");
        return;
    }
    hfov = 2 * std::atan(std::tan(MainCamera->fieldOfView * eng::kDeg2Rad / 2) * MainCamera->Aspect());
    MainCamera->fieldOfView = kZoomStartFov;
    StartRoutine(OpeningZoom());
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

void CameraController::PoseFor(const Level& level, float width, float yaw, Vec3& position, Vec3& euler) {
    const Vec3 authored = Euler();
    euler = {authored.x, yaw, authored.z};
    const Vec3 forward = eng::QuatFromEuler(euler) * Vec3(0, 0, 1);
    position = GetCameraPosition(Centre(level), width, forward);
}

void CameraController::Init(const Level* level) {
    if (!level || !MainCamera) return;
    if (instance) instance->swing_.Stop();
    Vec3 position, euler;
    PoseFor(*level, MenuWidth(*level), kMenuYaw, position, euler);
    SetPosition(position);
    SetEuler(euler);
}

void CameraController::ChangeAngleToGamePosition(const Level* level) {
    if (level) Swing(level, GameWidth(*level), kPlayYaw);
}

void CameraController::ChangeAngleToMenuPosition(const Level* level) {
    if (level) Swing(level, MenuWidth(*level), kMenuYaw);
}

void CameraController::Swing(const Level* level, float width, float yaw) {
    if (!instance || !MainCamera) return;
    Vec3 position, euler;
    PoseFor(*level, width, yaw, position, euler);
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
