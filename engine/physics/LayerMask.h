#pragma once
// Physics layers 0..31 by number and by name, and masks of layers for the queries. Layer 0 is
// "Default"; the other names are the game's, given with SetName before names are looked up. The
// names are configuration of the program, like its content: they stay from one world to the next.
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

struct LayerMask {
    static constexpr int kAll = -1;
    static constexpr int kLayerCount = 32;

    // Names a layer (0..31, a name no other layer has); a bad call is logged and ignored.
    static void SetName(int layer, std::string_view name);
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
