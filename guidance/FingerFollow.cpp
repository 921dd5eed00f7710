/*
 * Projects a moving object's position to the screen and from there into the parent's rectangle,
 * then adds a bob. The bob's timer runs on even when there is no target and the finger is not
 * moved.
 */
#include "guidance/FingerFollow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/CameraController.h"

void FingerFollow::Update() {
    timer_ += rising_ ? eng::Time::deltaTime : -eng::Time::deltaTime;
    if (rising_ ? timer_ >= kBobSeconds : timer_ <= 0) rising_ = !rising_;
    // A long frame may overshoot: 0.39 + 0.05 is cut to 0.4, the full 50 units.
    timer_ = std::clamp(timer_, 0.0f, kBobSeconds);
    eng::GameObject* followed = target.Get();
    eng::Camera* camera = CameraController::MainCamera;
    auto* rect = GetGameObject()->GetComponent<eng::RectTransform>();
    if (!followed || !camera || !rect || !rect->ParentRect()) return;
    const eng::Vec2 screen(camera->WorldToScreenPoint(followed->GetTransform().Position() + lift));
    eng::Vec2 q(0);
    if (eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect->ParentRect(), screen, nullptr, q))
        rect->SetAnchoredPosition(q + eng::Vec2(0, kBobPerSecond * timer_));
}
