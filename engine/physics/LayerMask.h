#pragma once
// Physics layers 0..31 by number and by name, and masks of layers for the queries.
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

struct LayerMask {
    static constexpr int kAll = -1;
    static constexpr int kLayerCount = 32;

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name.
    static std::string LayerToName(int layer);
    // Unknown names are logged and left out of the mask.
    static int GetMask(std::initializer_list<std::string_view> names);
    // False for layers outside 0..31.
    static bool Contains(int mask, int layer);
};

} // namespace eng
