#include "tools/solver/StateKey.h"

#include <algorithm>
#include <array>

namespace {

// splitmix64: well-mixed words from a fixed seed, the same in every run.
uint64_t NextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

const uint64_t* StateKey::Table() {
    // Made once for every solve: a solve only reads the rows of its cars.
    static const std::array<uint64_t, (SolverPuzzle::kMaxCars + 1)* kRow> table = [] {
        std::array<uint64_t, (SolverPuzzle::kMaxCars + 1) * kRow> words{};
        uint64_t seed = 0x5EED;
        for (uint64_t& word : words) word = NextRandom(seed);
        return words;
    }();
    return table.data();
}

StateKey::StateKey(size_t cars, bool hasPhase)
    : table_(Table()), cars_(cars), words_((cars + (hasPhase ? 1 : 0) + 7) / 8), hasPhase_(hasPhase) {}

void StateKey::Pack(const uint8_t* positions, int phase, uint64_t* key) const {
    std::fill(key, key + words_, 0);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(key);
    std::copy(positions, positions + cars_, bytes);
    if (hasPhase_) bytes[cars_] = static_cast<uint8_t>(phase);
}

uint64_t StateKey::Hash(const uint8_t* positions, int phase) const {
    uint64_t hash = 0;
    for (size_t c = 0; c < cars_; ++c) hash ^= Zobrist(c, positions[c]);
    if (hasPhase_) hash ^= Zobrist(cars_, static_cast<uint8_t>(phase));
    return hash;
}
