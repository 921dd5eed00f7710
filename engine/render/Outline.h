#pragma once
// Draws a coloured rim around the object's renderers (its own and those below it) while the
// component is enabled; switch it with SetEnabled.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Outline : public Component {
public:
    Color outlineColor{1, 1, 1, 1};
    float outlineWidth = 2; // pixels

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
