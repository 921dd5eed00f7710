#pragma once
// Holds the cameras of the two views for whoever must place or turn things by them: the parking
// view's and the decoration room's.
#include "foundation/framework/SingletonMono.h"

namespace eng {
class Camera;
}

class CameraManager : public SingletonMono<CameraManager> {
public:
    eng::Camera* GameMainCamera = nullptr;
    eng::Camera* DecorateMainCamera = nullptr;
};
