#pragma once
// The whole text of a data file of the asset store.
#include <string>

namespace eng {

struct TextAsset {
    std::string name; // file name without extension
    std::string text;
};

} // namespace eng
