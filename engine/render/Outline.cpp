/*
 * Keeps the outline in the render registry while the component is enabled.
 */
#include "engine/render/Outline.h"

#include "engine/render/RenderRegistry.h"

namespace eng {

void Outline::OnEnable() { RenderRegistry::Of(*this).Add(this); }
void Outline::OnDisable() { RenderRegistry::Of(*this).Remove(this); }

} // namespace eng
