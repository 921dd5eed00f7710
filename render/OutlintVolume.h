#pragma once
// The outline settings of the volume system: colour, line scale and the edge thresholds that the
// outline shader reads. Blended like every volume block; IsActive says whether lines are drawn.
#include "engine/render/Volume.h"

class OutlintVolume : public eng::VolumeComponent, public eng::IPostProcessComponent {
public:
    OutlintVolume();

    eng::ColorParameter OutlintColor{eng::Color{1, 1, 1, 1}};
    eng::ClampedFloatParameter Scale{1, 0, 10};
    eng::ClampedFloatParameter DepthThreshold{0.2f, 0, 10};
    eng::ClampedFloatParameter NormalThreshold{0.4f, 0, 1};
    eng::ClampedFloatParameter DepthNormalThreshold{0.5f, 0, 1};
    eng::ClampedFloatParameter DepthNormalThresholdScale{7, 0, 10};

    bool IsActive() const override { return Scale.value() > 0; }
    bool IsTileCompatible() const override { return false; }
};
