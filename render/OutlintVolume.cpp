/*
 * Registers the outline parameters with the volume base class for blending.
 */
#include "render/OutlintVolume.h"

OutlintVolume::OutlintVolume() {
    RegisterParameters(
        {&OutlintColor, &Scale, &DepthThreshold, &NormalThreshold, &DepthNormalThreshold, &DepthNormalThresholdScale});
}
