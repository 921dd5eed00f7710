/*
 * Keeps one table of layer names for the whole program and turns names into layer numbers and bit
 * masks, with NameToLayer as the lookup behind both SetName and GetMask.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Built on first use, so a call made during static initialization finds it ready; layers 1 to
    // 31 start empty.
    static std::array<std::string, LayerMask::kLayerCount> names{"Default"};
    return names;
}

} // namespace

void LayerMask::SetName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount || name.empty()) {
        Log::Error("LayerMask: cannot name layer " + std::to_string(layer) + " \"" + std::string(name) + "\"");
        return;
    }
    const int named = NameToLayer(name);
    if (named >= 0 && named != layer) {
        Log::Error("LayerMask: \"" + std::string(name) + "\" already names layer " + std::to_string(named));
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (Names()[static_cast<size_t>(layer)] == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return "";
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("LayerMask: no layer is named \"" + std::string(name) + "\"");
            continue;
        }
        // The shift is unsigned so that layer 31 can set the top bit; layers 0 and 3 give 1 | 8 =
        // 9.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool LayerMask::Contains(int mask, int layer) {
    if (layer < 0 || layer >= kLayerCount) return false;
    return (static_cast<unsigned>(mask) >> layer) & 1u;
}

} // namespace eng
