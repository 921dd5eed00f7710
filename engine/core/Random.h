#pragma once
// The one random source of the game; seeded so that runs repeat.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static void Seed(uint32_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    static float Value(); // [0, 1]

private:
    static std::mt19937& Engine();
};

} // namespace eng
