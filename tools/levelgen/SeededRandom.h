#pragma once
// The generator's random source: std::mt19937 with an explicit seed, and draws made from its raw
// output only, whose sequence the standard fixes, so a seed gives the same levels everywhere.
#include <cstdint>
#include <random>

class SeededRandom {
public:
    explicit SeededRandom(uint32_t seed) : engine_(seed) {}

    // Uniform in [0, count); 0 when count < 1.
    int Below(int count) { return count < 1 ? 0 : static_cast<int>(engine_() % static_cast<uint32_t>(count)); }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(engine_()) / 4294967296.0; }
    bool Chance(double probability) { return Unit() < probability; }

    // One seed from several numbers (catalogue seed, list, level, attempt), well mixed.
    static uint32_t Mix(uint32_t a, uint32_t b, uint32_t c = 0, uint32_t d = 0);

private:
    std::mt19937 engine_;
};
