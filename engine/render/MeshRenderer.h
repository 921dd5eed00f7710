#pragma once
// Draws a mesh with one material per sub-mesh. The materials are shared with other renderers;
// a property block changes what this renderer alone shows.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0; // lower draws first where draw order matters (transparent, UI-like)

    // The first material, or null when there is none.
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of a material: made from the shared one on first use and put in
    // its place, so changes to it reach no other renderer. A renderer without a material logs an
    // error and gets a blank one.
    Material& InstanceMaterial(int index = 0);

    // The block is copied; later changes to the caller's block need another call.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // Fills `out` with this renderer's overrides (empty when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }

    // What the shader of material `index` gets: the material's values with the block over them.
    MaterialPropertyBlock EffectiveProperties(int index = 0) const;
    // The mesh bounds carried into the world (an axis-aligned box around the turned box).
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;
    MaterialPropertyBlock block_;
};

} // namespace eng
