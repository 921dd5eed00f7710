#pragma once
// The solver's table of the states it has seen: open addressing with linear probes over a power
// of two of slots. A slot holds a node's index + 1 in its low half (0: empty) and the high half
// of the node's hash, so that a probe reads no node to pass it. The nodes keep their hashes, so
// growing the table hashes nothing again.
//
// The table outlives a search, so that a search allocates nothing once one as big has run;
// each search takes the part it needs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class StateTable {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // Empty, `slots` (a power of two) in use. Cleared here rather than after the search
    // before: a table written in one sweep is in the cache for the probes that follow, while
    // the slots a search before left behind may long since have been pushed out of it.
    void Start(size_t slots) {
        if (slots_.size() < slots) slots_.resize(slots);
        std::fill_n(slots_.begin(), slots, 0);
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
        Start(2 * used_);
        for (uint32_t i = 0; i < nodes; ++i) Place(hashOf(i), i);
    }

    // Gives the table back when a search grew it past `keep` slots.
    void Release(size_t keep) {
        if (slots_.capacity() > keep) std::vector<uint64_t>().swap(slots_);
        used_ = 0;
    }

private:
    static constexpr uint64_t kTagMask = 0xFFFFFFFF00000000ull;

    std::vector<uint64_t> slots_; // the first used_ in use
    size_t used_ = 0;
};
