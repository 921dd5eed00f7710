#pragma once
// The solver's key for a state: each car's position in as few bits as its line needs (its
// lowest axis coordinate, or one code past the last for a car that has left), and the bollards'
// move count modulo 4 in two more, packed into 64-bit words with no field across two words.
// Beside it the state's Zobrist hash: one random word per car and position XORed together, so
// that a move changes the hash by two XORs instead of a pass over the key.
#include <cstdint>
#include <vector>

#include "tools/solver/SolverPuzzle.h"

class PackedState {
public:
    explicit PackedState(const SolverPuzzle& puzzle);

    size_t Words() const { return words_; }
    bool HasPhase() const { return hasPhase_; }

    // positions: one byte per car, SolverBoard::kGone for a car that has left.
    void Pack(const uint8_t* positions, int phase, uint64_t* key) const;
    void Unpack(const uint64_t* key, uint8_t* positions) const;
    // Changes one car's position (or the phase) in the key and returns the hash changed to match.
    uint64_t Move(uint64_t* key, uint64_t hash, int car, uint8_t from, uint8_t to) const;
    uint64_t SetPhase(uint64_t* key, uint64_t hash, int from, int to) const;
    uint64_t Hash(const uint8_t* positions, int phase) const;

private:
    struct Field {
        uint32_t word = 0, shift = 0;
        uint64_t mask = 0;
        uint32_t gone = 0; // the code of a car that has left
        size_t zobrist = 0; // first of its gone + 1 random words
    };

    uint32_t Code(const Field& field, uint8_t position) const;
    void Put(uint64_t* key, const Field& field, uint32_t code) const;

    std::vector<Field> fields_; // one per car, then the phase when there are bollards
    std::vector<uint64_t> zobrist_;
    size_t words_ = 0;
    bool hasPhase_ = false;
};
