#pragma once
// A light. Directional lights shine along the transform's Forward(); point lights from its
// position up to `range`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10; // point lights only
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1; // 0 = no darkening, 1 = full

    // The way the light travels (directional lights).
    Vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
