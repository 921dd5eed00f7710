#include "decoration/RoomCameraFraming.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

eng::Vec3 RoomCameraFraming::PositionFor(float aspect) const {
    const eng::Transform* t = GetTransform();
    eng::Vec3 position = target - t->Forward() * distance;
    const eng::Camera* camera = GetGameObject()->GetComponent<eng::Camera>();
    if (aspect > 1 && camera) {
        // The view is 2 * size high and that times the aspect across; moving the camera right
        // (up) moves the room left (down).
        const float high = 2 * camera->orthographicSize;
        position += t->Right() * ((0.5f - wideTargetAcross) * high * aspect) + t->Up() * (wideTargetDown * high);
    }
    return position;
}

void RoomCameraFraming::LateUpdate() {
    if (eng::Screen::height <= 0) return;
    GetTransform()->SetPosition(PositionFor(static_cast<float>(eng::Screen::width) / static_cast<float>(eng::Screen::height)));
}
