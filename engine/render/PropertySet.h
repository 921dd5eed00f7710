#pragma once
// Named shader inputs: floats, vectors (colours are vectors too) and texture names. A Material
// holds the values every renderer using it shares; a MaterialPropertyBlock overrides some of them
// for one renderer.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PropertyId.h"

namespace eng {

enum class PropertyKind { Float, Vector, Texture };

struct ShaderPropertyValue {
    int id = -1;
    PropertyKind kind = PropertyKind::Float;
    float value = 0;
    Vec4 vector{0, 0, 0, 0};
    std::string texture; // empty: no texture
};

class PropertySet {
public:
    virtual ~PropertySet() = default;

    // Setting a property of another kind replaces it.
    void SetFloat(PropertyKey key, float value);
    void SetVector(PropertyKey key, const Vec4& value);
    void SetColor(PropertyKey key, const Color& value);
    // An empty name means no texture.
    void SetTexture(PropertyKey key, std::string textureName);

    // A missing property, or one of another kind, logs an error and reads as zero / no texture.
    float GetFloat(PropertyKey key) const;
    Vec4 GetVector(PropertyKey key) const;
    Color GetColor(PropertyKey key) const;
    std::string GetTexture(PropertyKey key) const;

    bool HasProperty(PropertyKey key) const { return Find(key) != nullptr; }
    bool HasFloat(PropertyKey key) const { return HasKind(key, PropertyKind::Float); }
    bool HasVector(PropertyKey key) const { return HasKind(key, PropertyKind::Vector); }
    bool HasColor(PropertyKey key) const { return HasKind(key, PropertyKind::Vector); }
    bool HasTexture(PropertyKey key) const { return HasKind(key, PropertyKind::Texture); }

    const ShaderPropertyValue* Find(PropertyKey key) const;
    // In the order they were first set.
    const std::vector<ShaderPropertyValue>& Properties() const { return properties_; }
    bool IsEmpty() const { return properties_.empty(); }
    void Clear() { properties_.clear(); }
    // Copies every property of `overrides` over the ones held here.
    void ApplyOverrides(const PropertySet& overrides);

protected:
    // Names the holder in error messages.
    virtual std::string Describe() const = 0;

private:
    ShaderPropertyValue& Slot(int id, PropertyKind kind);
    bool HasKind(PropertyKey key, PropertyKind kind) const;
    const ShaderPropertyValue* Read(PropertyKey key, PropertyKind kind, const char* kindName) const;

    std::vector<ShaderPropertyValue> properties_;
};

} // namespace eng
