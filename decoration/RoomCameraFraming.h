#pragma once
// Keeps the decoration camera on the room for the screen's shape: in portrait the room stands in
// the middle across, a little above the choice window; on a wide screen, where the window stands
// in the lower right, the room moves to the left part. The camera keeps its turn and its
// orthographic size (the zoom is DecorateManager's); only where it stands changes, every frame,
// so that a window turned or resized is followed at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RoomCameraFraming : public eng::Component {
public:
    eng::Vec3 target{0, 0, 0}; // the room point the camera looks at in portrait
    float distance = 30;       // back from the target along the view
    // On a wide screen the target shows at this fraction of the width from the left, and this
    // fraction of the height lower than in the middle (clear of the room's name above it).
    float wideTargetAcross = 0.34f;
    float wideTargetDown = 0.1f;

    void LateUpdate() override;
    // Where the camera stands for a screen of this aspect (width / height).
    eng::Vec3 PositionFor(float aspect) const;
};
