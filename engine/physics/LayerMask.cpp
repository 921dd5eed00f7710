#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct NamedLayer {
    std::string_view name;
    int layer;
};

// The project's named layers; the others are used by number only.
constexpr std::array<NamedLayer, 3> kNamedLayers{{{"Default", 0}, {"Moveable", 8}, {"Obstacle", 9}}};

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const NamedLayer& n : kNamedLayers)
        if (n.name == name) return n.layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const NamedLayer& n : kNamedLayers)
        if (n.layer == layer) return std::string(n.name);
    return "";
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("LayerMask: no layer is named \"" + std::string(name) + "\"");
            continue;
        }
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool LayerMask::Contains(int mask, int layer) {
    if (layer < 0 || layer >= kLayerCount) return false;
    return (static_cast<unsigned>(mask) >> layer) & 1u;
}

} // namespace eng
