/*
 * Keeps the light in the render registry while it is enabled and reads its direction from the
 * transform.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace eng {

Vec3 Light::Direction() const { return GetTransform()->Forward(); }

void Light::OnEnable() { RenderRegistry::Of(*this).Add(this); }
void Light::OnDisable() { RenderRegistry::Of(*this).Remove(this); }

} // namespace eng
