#pragma once
// What the autoplay bot plays (see Autoplay.h).
#include <string>

struct AutoplayOptions {
    int firstLevel = 0; // main level ids, both played
    int lastLevel = 99;
};

// "A-B" or "A", ids from 0 with A <= B; false for anything else.
bool ParseLevelRange(const std::string& text, AutoplayOptions& options);
