/*
 * Stores shader inputs as a flat list searched by id. Every setter goes through Slot, which finds
 * or creates the record, while the typed getters go through Read, which checks the kind and logs a
 * mismatch before they fall back to zero or an empty name.
 */
#include "engine/render/PropertySet.h"

#include "engine/core/Log.h"

namespace eng {

// The reference points into the vector, so it holds only until another property is added.
ShaderPropertyValue& PropertySet::Slot(int id, PropertyKind kind) {
    for (auto& p : properties_)
        if (p.id == id) {
            // The whole record is reset, so nothing of the former kind's value stays behind; its
            // place in the order is kept.
            if (p.kind != kind) p = ShaderPropertyValue{id, kind, 0, Vec4(0), {}};
            return p;
        }
    properties_.push_back(ShaderPropertyValue{id, kind, 0, Vec4(0), {}});
    return properties_.back();
}

void PropertySet::SetFloat(PropertyKey key, float value) { Slot(key.id, PropertyKind::Float).value = value; }

void PropertySet::SetVector(PropertyKey key, const Vec4& value) {
    Slot(key.id, PropertyKind::Vector).vector = value;
}

void PropertySet::SetColor(PropertyKey key, const Color& c) { SetVector(key, Vec4(c.r, c.g, c.b, c.a)); }

void PropertySet::SetTexture(PropertyKey key, std::string textureName) {
    Slot(key.id, PropertyKind::Texture).texture = std::move(textureName);
}

const ShaderPropertyValue* PropertySet::Find(PropertyKey key) const {
    for (auto& p : properties_)
        if (p.id == key.id) return &p;
    return nullptr;
}

// Unlike Read this logs nothing, so callers can probe for a property that may be absent.
bool PropertySet::HasKind(PropertyKey key, PropertyKind kind) const {
    const ShaderPropertyValue* p = Find(key);
    return p && p->kind == kind;
}

const ShaderPropertyValue* PropertySet::Read(PropertyKey key, PropertyKind kind, const char* kindName) const {
    const ShaderPropertyValue* p = Find(key);
    if (p && p->kind == kind) return p;
    Log::Error(Describe() + " has no " + kindName + " property '" + key.Name() + "'");
    return nullptr;
}

float PropertySet::GetFloat(PropertyKey key) const {
    const ShaderPropertyValue* p = Read(key, PropertyKind::Float, "float");
    return p ? p->value : 0.0f;
}

Vec4 PropertySet::GetVector(PropertyKey key) const {
    const ShaderPropertyValue* p = Read(key, PropertyKind::Vector, "vector");
    return p ? p->vector : Vec4(0);
}

Color PropertySet::GetColor(PropertyKey key) const {
    // Colours are stored as vectors, so a property set by SetVector passes here too; "colour" only
    // words the error.
    const ShaderPropertyValue* p = Read(key, PropertyKind::Vector, "colour");
    if (!p) return Color{0, 0, 0, 0};
    return Color{p->vector.x, p->vector.y, p->vector.z, p->vector.w};
}

std::string PropertySet::GetTexture(PropertyKey key) const {
    const ShaderPropertyValue* p = Read(key, PropertyKind::Texture, "texture");
    return p ? p->texture : std::string();
}

void PropertySet::ApplyOverrides(const PropertySet& overrides) {
    // Copies the whole record, kind included, so an override can change a property's kind.
    for (const auto& o : overrides.properties_) Slot(o.id, o.kind) = o;
}

} // namespace eng
