#pragma once
// The solver's table of the states it has seen: open addressing with linear probes over a power
// of two of slots. A slot holds a node's index + 1 in its low half (0: empty) and the high half
// of the node's hash, so that a probe reads no node to pass it. The nodes keep their hashes, so
// growing the table hashes nothing again.
//
// The table outlives a search: between two searches every slot is empty, and the next search
// takes the part it needs, so that a small search clears and touches only a small table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class StateTable {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // Empty, `slots` (a power of two) in use.
    void Start(size_t slots) {
        if (slots_.size() < slots) slots_.resize(slots);
        used_ = slots;
    }
    bool Full(size_t nodes) const { return used_ < 2 * nodes; }

    // The node whose key `same(index)` says is the one wanted, or kNone and in `empty` the slot
    // where it would go.
    template <class Same>
    uint32_t Find(uint64_t hash, Same same, size_t& empty) const {
        const size_t mask = used_ - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const uint64_t entry = slots_[slot];
            if (entry == 0) {
                empty = slot;
                return kNone;
            }
            if ((entry & kTagMask) != (hash & kTagMask)) continue;
            const uint32_t node = static_cast<uint32_t>(entry) - 1;
            if (same(node)) return node;
        }
    }

    // Into the empty slot that Find gave for it.
    void Place(uint64_t hash, uint32_t index, size_t slot) { slots_[slot] = (hash & kTagMask) | (uint64_t{index} + 1); }
    // Into the first empty slot of its probe.
    void Place(uint64_t hash, uint32_t index) {
        const size_t mask = used_ - 1;
        size_t slot = hash & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        Place(hash, index, slot);
    }

    // Twice the slots, the nodes 0 .. nodes - 1 placed again from their hashes `hashOf(index)`.
    template <class HashOf>
    void Grow(uint32_t nodes, HashOf hashOf) {
        std::fill_n(slots_.begin(), used_, 0);
        Start(2 * used_);
        for (uint32_t i = 0; i < nodes; ++i) Place(hashOf(i), i);
    }

    // Every slot empty again after a search that placed nodes 0 .. nodes - 1: slot by slot when
    // they are few. A table grown past `keep` slots is given back.
    template <class HashOf>
    void Clear(uint32_t nodes, HashOf hashOf, size_t keep) {
        if (slots_.capacity() > keep) {
            std::vector<uint64_t>().swap(slots_);
        } else if (8 * static_cast<size_t>(nodes) < used_) {
            const size_t mask = used_ - 1;
            for (uint32_t i = 0; i < nodes; ++i) {
                size_t slot = hashOf(i) & mask;
                while (static_cast<uint32_t>(slots_[slot]) != i + 1) slot = (slot + 1) & mask;
                slots_[slot] = 0;
            }
        } else {
            std::fill_n(slots_.begin(), used_, 0);
        }
        used_ = 0;
    }

private:
    static constexpr uint64_t kTagMask = 0xFFFFFFFF00000000ull;

    std::vector<uint64_t> slots_; // all empty beyond used_
    size_t used_ = 0;
};
