/*
 * Lays out a bit field per car, plus one for the phase, and keeps key and hash in step as fields
 * change. The constructor fixes the fields and their random words; Pack and Hash build a key and
 * its hash from scratch, and Move and SetPhase then update both together. A caller must pass these
 * two the old value that the key holds, as the hash is changed from that argument and not from the
 * key.
 */
#include "tools/solver/PackedState.h"

#include <bit>

#include "tools/solver/SolverBoard.h"

namespace {

// splitmix64: well-mixed words from a fixed seed, the same in every run.
uint64_t NextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

PackedState::PackedState(const SolverPuzzle& puzzle) : hasPhase_(puzzle.HasBollards()) {
    uint32_t word = 0, used = 0;
    uint64_t seed = 0x5EED;
    auto add = [&](uint32_t gone) {
        Field field;
        // On a line of 6, a car of length 2 has gone = 5: codes 0 to 4 are positions, 5 means
        // left, and 3 bits hold them.
        const uint32_t bits = static_cast<uint32_t>(std::bit_width(gone));
        // A field that would cross the word's end starts the next word, so one mask and shift
        // reach it.
        if (used + bits > 64) {
            ++word;
            used = 0;
        }
        field.word = word;
        field.shift = used;
        field.mask = ((uint64_t{1} << bits) - 1) << used;
        field.gone = gone;
        field.zobrist = zobrist_.size();
        for (uint32_t code = 0; code <= gone; ++code) zobrist_.push_back(NextRandom(seed));
        used += bits;
        fields_.push_back(field);
    };
    for (const SolverCar& car : puzzle.cars) {
        const int span = car.alongX ? puzzle.width : puzzle.height;
        add(static_cast<uint32_t>(span - car.length + 1));
    }
    // Phases run from 0 to 3, so the largest code is 3. Added last, where fields_.back() finds it.
    if (hasPhase_) add(3);
    words_ = word + 1;
}

uint32_t PackedState::Code(const Field& field, uint8_t position) const {
    return position == SolverBoard::kGone ? field.gone : position;
}

void PackedState::Put(uint64_t* key, const Field& field, uint32_t code) const {
    key[field.word] = (key[field.word] & ~field.mask) | (uint64_t{code} << field.shift);
}

void PackedState::Pack(const uint8_t* positions, int phase, uint64_t* key) const {
    // Unused bits must be zero too, so that equal states give equal words.
    for (size_t w = 0; w < words_; ++w) key[w] = 0;
    const size_t cars = fields_.size() - (hasPhase_ ? 1 : 0);
    for (size_t c = 0; c < cars; ++c) Put(key, fields_[c], Code(fields_[c], positions[c]));
    if (hasPhase_) Put(key, fields_.back(), static_cast<uint32_t>(phase));
}

void PackedState::Unpack(const uint64_t* key, uint8_t* positions) const {
    const size_t cars = fields_.size() - (hasPhase_ ? 1 : 0);
    for (size_t c = 0; c < cars; ++c) {
        const Field& f = fields_[c];
        const uint32_t code = static_cast<uint32_t>((key[f.word] & f.mask) >> f.shift);
        positions[c] = code == f.gone ? SolverBoard::kGone : static_cast<uint8_t>(code);
    }
}

uint64_t PackedState::Move(uint64_t* key, uint64_t hash, int car, uint8_t from, uint8_t to) const {
    const Field& f = fields_[static_cast<size_t>(car)];
    const uint32_t before = Code(f, from), after = Code(f, to);
    Put(key, f, after);
    // XORing a word twice removes it: the old position's word drops out and the new one's comes
    // in.
    return hash ^ zobrist_[f.zobrist + before] ^ zobrist_[f.zobrist + after];
}

uint64_t PackedState::SetPhase(uint64_t* key, uint64_t hash, int from, int to) const {
    // Needs a phase field; without bollards the last field is a car's.
    const Field& f = fields_.back();
    Put(key, f, static_cast<uint32_t>(to));
    return hash ^ zobrist_[f.zobrist + static_cast<size_t>(from)] ^ zobrist_[f.zobrist + static_cast<size_t>(to)];
}

uint64_t PackedState::Hash(const uint8_t* positions, int phase) const {
    uint64_t hash = 0;
    const size_t cars = fields_.size() - (hasPhase_ ? 1 : 0);
    for (size_t c = 0; c < cars; ++c) hash ^= zobrist_[fields_[c].zobrist + Code(fields_[c], positions[c])];
    if (hasPhase_) hash ^= zobrist_[fields_.back().zobrist + static_cast<size_t>(phase)];
    return hash;
}
