#pragma once
// One camera as the drawing code sees it during its turn.
#include "engine/core/Math.h"

namespace eng {

class Camera;

struct CameraView {
    Camera* camera = nullptr;
    Mat4 view{1};
    Mat4 projection{1};
    int width = 0, height = 0; // pixels of its target
};

} // namespace eng
