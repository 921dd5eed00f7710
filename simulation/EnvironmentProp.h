#pragma once
// A decoration of the environment that answers a tap: the swipe input calls Tap when a release
// lands on the prop's collider (layer GameLayers::kProps, a ray of UITouchHandler::kPropRayLength).
// Props have no effect on play; Tap may change only the prop itself.
class EnvironmentProp {
public:
    virtual ~EnvironmentProp() = default;
    virtual void Tap() = 0;
};
