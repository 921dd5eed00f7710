#pragma once
// A shader and the values of its named properties. One Material is shared by every renderer that
// draws with it (held through std::shared_ptr); per-renderer differences go into a
// MaterialPropertyBlock so the shared values stay untouched.
#include <memory>
#include <string>

#include "engine/render/PropertySet.h"

namespace eng {

struct Shader {
    // Resolve a property name once and keep the id; the same name always gives the same id.
    static int PropertyToID(std::string_view name) { return PropertyId(name); }
};

class Material : public PropertySet {
public:
    explicit Material(std::string shaderName = "", std::string materialName = "")
        : shader(std::move(shaderName)), name(std::move(materialName)) {}

    std::string shader; // which program the renderer draws with ("Lit", "ParkingPattern", ...)
    std::string name;

protected:
    std::string Describe() const override { return "material '" + name + "' (" + shader + ")"; }
};

// Overrides for one renderer; properties it does not hold come from the material.
class MaterialPropertyBlock : public PropertySet {
protected:
    std::string Describe() const override { return "property block"; }
};

} // namespace eng
