/*
 * Pairs a mesh with its materials and registers the renderer for drawing while it is enabled.
 * Materials stay shared until InstanceMaterial swaps one for a private copy; instanced_ runs
 * parallel to materials_ and remembers which slots were swapped. EffectiveProperties layers the
 * property block over a material without changing either.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderRegistry.h"

namespace eng {

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_[0];
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterials({std::move(material)});
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    // New materials count as shared again, so the next InstanceMaterial call copies them even if
    // the caller passes back an earlier copy.
    instanced_.assign(materials_.size(), false);
}

Material& MeshRenderer::InstanceMaterial(int index) {
    if (index < 0) index = 0;
    auto i = static_cast<size_t>(index);
    if (i >= materials_.size() || !materials_[i]) {
        Log::Error("renderer on '" + GetGameObject()->Path() + "' has no material " + std::to_string(index) +
                   "; using a blank one");
        // The gap is filled with null materials: asking for index 2 on an empty renderer leaves 0
        // and 1 null.
        if (i >= materials_.size()) {
            materials_.resize(i + 1);
            instanced_.resize(i + 1, false);
        }
        materials_[i] = std::make_shared<Material>();
        // A blank material is already this renderer's own, so the copy below is skipped.
        instanced_[i] = true;
    }
    if (!instanced_[i]) {
        // Later calls find the flag set and return the same copy.
        auto copy = std::make_shared<Material>(*materials_[i]);
        copy->name += " (Instance)";
        materials_[i] = std::move(copy);
        instanced_[i] = true;
    }
    return *materials_[i];
}

MaterialPropertyBlock MeshRenderer::EffectiveProperties(int index) const {
    MaterialPropertyBlock out;
    if (index >= 0 && static_cast<size_t>(index) < materials_.size() && materials_[static_cast<size_t>(index)])
        out.ApplyOverrides(*materials_[static_cast<size_t>(index)]);
    // Applied last so that the block wins where both hold a property.
    out.ApplyOverrides(block_);
    return out;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& t = *GetTransform();
    // Without a mesh the bounds shrink to a point at the object's position.
    if (!mesh) return Bounds{t.Position(), Vec3(0)};
    return mesh->GetBounds().Transformed(t.LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() { RenderRegistry::Of(*this).Add(this); }
void MeshRenderer::OnDisable() { RenderRegistry::Of(*this).Remove(this); }

} // namespace eng
