/*
 * Folds four numbers into one seed, mixing after each.
 */
#include "tools/levelgen/SeededRandom.h"

namespace {
uint32_t Avalanche(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
} // namespace

uint32_t SeededRandom::Mix(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Avalanche maps 0 to 0, so without the constant four zeros would give 0.
    uint32_t h = Avalanche(a ^ 0x9e3779b9U);
    h = Avalanche(h ^ b);
    h = Avalanche(h ^ c);
    return Avalanche(h ^ d);
}
