#pragma once
// The solver's key for a state: one byte per car, its lowest axis coordinate or SolverBoard::kGone
// once it has left, then on a lot with bollards one byte for the move count modulo 4, zero-padded
// to whole 64-bit words. The bytes are the positions themselves, so a popped state needs no
// unpacking and keys copy and compare a word at a time. Beside it the state's Zobrist hash: one
// random word per car and position XORed together, so that a move changes it by two XORs.
#include <cstdint>

#include "tools/solver/SolverBoard.h"

class StateKey {
public:
    StateKey() : StateKey(0, false) {}
    // For `cars` cars, with the phase byte when the lot has bollards.
    StateKey(size_t cars, bool hasPhase);

    size_t Words() const { return words_; }
    bool HasPhase() const { return hasPhase_; }

    // positions: one byte per car, SolverBoard::kGone for a car that has left.
    void Pack(const uint8_t* positions, int phase, uint64_t* key) const;
    static const uint8_t* Positions(const uint64_t* key) { return reinterpret_cast<const uint8_t*>(key); }
    // Changes one car's position (or the phase) in the key and returns the hash changed to match.
    uint64_t Move(uint64_t* key, uint64_t hash, int car, uint8_t from, uint8_t to) const {
        reinterpret_cast<uint8_t*>(key)[car] = to;
        return hash ^ Zobrist(car, from) ^ Zobrist(car, to);
    }
    uint64_t SetPhase(uint64_t* key, uint64_t hash, int from, int to) const {
        reinterpret_cast<uint8_t*>(key)[cars_] = static_cast<uint8_t>(to);
        return hash ^ Zobrist(cars_, static_cast<uint8_t>(from)) ^ Zobrist(cars_, static_cast<uint8_t>(to));
    }
    uint64_t Hash(const uint8_t* positions, int phase) const;

private:
    // A row of words for each car (and one for the phase): gone, then positions 0 .. kMaxSide - 1,
    // so that the position + 1 in a byte is the column (kGone wraps round to 0).
    static constexpr size_t kRow = SolverPuzzle::kMaxSide + 1;
    static_assert(SolverBoard::kGone == 0xFF, "gone is the byte that wraps round");
    static const uint64_t* Table();
    uint64_t Zobrist(size_t row, uint8_t position) const {
        return table_[row * kRow + static_cast<uint8_t>(position + 1)];
    }

    const uint64_t* table_ = nullptr;
    size_t cars_ = 0;
    size_t words_ = 0;
    bool hasPhase_ = false;
};
