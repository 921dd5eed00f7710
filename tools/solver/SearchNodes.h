#pragma once
// The nodes of the solver's search, each with its state's hash, key and lane counts, kept in
// blocks that never move: a search that outgrows a block adds one instead of copying everything
// it holds into new memory, as growing one array did on every doubling. The store outlives a
// search: Clear keeps a few blocks for the next one, which then allocates nothing.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "tools/solver/LaneWatch.h"

// Plain data, so that a block of them is made without touching it; always made whole, by an
// aggregate.
struct SearchNode {
    uint32_t parent;
    uint16_t g;
    uint16_t h;      // the lower bound once evaluated, until then a smaller estimate
    uint16_t bound;  // with a goal car: the lower bound, known when the node is made
    uint16_t escort; // with an ambulance budget: the most moves an ambulance still needs to leave
    uint8_t car;     // the move that led here
    int8_t step;
    bool evaluated;
    bool closed;
    uint8_t cells; // of the move that led here
    bool leaves;
    uint8_t branching; // once expanded: the moves from here, and the cars that could leave
    uint8_t leavers;
};

class NodeStore {
public:
    // Empties the store for nodes whose keys are `words` words with `watches` lane counts each.
    void Clear(size_t words, size_t watches);
    // Empties the store and gives back the blocks beyond the first `keep`; the next search
    // reuses those it kept.
    void Release(size_t keep);

    uint32_t Size() const { return size_; }
    SearchNode& operator[](uint32_t i) { return blocks_[i >> kBits].nodes[i & kMask]; }
    const SearchNode& operator[](uint32_t i) const { return blocks_[i >> kBits].nodes[i & kMask]; }
    uint64_t Hash(uint32_t i) const { return blocks_[i >> kBits].hashes[i & kMask]; }
    const uint64_t* Key(uint32_t i) const { return blocks_[i >> kBits].keys.get() + (i & kMask) * words_; }
    LaneWatch::Counts* Counts(uint32_t i) { return blocks_[i >> kBits].counts.get() + (i & kMask) * watches_; }
    const LaneWatch::Counts* Counts(uint32_t i) const {
        return blocks_[i >> kBits].counts.get() + (i & kMask) * watches_;
    }

    // Returns the new node's index; its lane counts are left to be written.
    uint32_t Add(const SearchNode& node, uint64_t hash, const uint64_t* key) {
        const uint32_t at = size_ & kMask;
        if (at == 0) NextBlock();
        Block& block = *last_;
        // Copied as bytes: a copy of the aggregate is made field by field.
        std::memcpy(&block.nodes[at], &node, sizeof node);
        block.hashes[at] = hash;
        std::memcpy(block.keys.get() + at * words_, key, words_ * sizeof *key);
        return size_++;
    }

private:
    static constexpr uint32_t kBits = 9, kMask = (1u << kBits) - 1; // a small level needs one block
    struct Block {
        std::unique_ptr<SearchNode[]> nodes;
        std::unique_ptr<uint64_t[]> hashes, keys; // filled as nodes are added
        std::unique_ptr<LaneWatch::Counts[]> counts;
        size_t words = 0, watches = 0; // per node that keys and counts have room for
    };

    // Makes the block that node size_ goes into ready, reusing a kept one where it has room.
    void NextBlock();

    size_t words_ = 0, watches_ = 0;
    uint32_t size_ = 0;
    std::vector<Block> blocks_;
    Block* last_ = nullptr; // the one node size_ - 1 is in
};
