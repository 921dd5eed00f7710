#pragma once
// The nodes of the solver's search, each with its state's hash, key and lane counts, kept in
// blocks that never move: a search that outgrows a block adds one instead of copying everything
// it holds into new memory, as growing one array did on every doubling.
#include <cstdint>
#include <vector>

#include "tools/solver/LaneWatch.h"

struct SearchNode {
    uint32_t parent = 0;
    uint16_t g = 0;
    uint16_t h = 0;      // the lower bound once evaluated, until then a smaller estimate
    uint16_t bound = 0;  // with a goal car: the lower bound, known when the node is made
    uint16_t escort = 0; // with an ambulance budget: the most moves an ambulance still needs to leave
    uint8_t car = 0;     // the move that led here
    int8_t step = 0;
    bool evaluated = false;
    bool closed = false;
    uint8_t cells = 0;     // of the move that led here
    bool leaves = false;
    uint8_t branching = 0; // once expanded: the moves from here, and the cars that could leave
    uint8_t leavers = 0;
};

class NodeStore {
public:
    // Each key is `words` words; each node has `watches` lane counts.
    NodeStore(size_t words, size_t watches) : words_(words), watches_(watches) {}

    uint32_t Size() const { return size_; }
    SearchNode& operator[](uint32_t i) { return blocks_[i >> kBits].nodes[i & kMask]; }
    const SearchNode& operator[](uint32_t i) const { return blocks_[i >> kBits].nodes[i & kMask]; }
    uint64_t Hash(uint32_t i) const { return blocks_[i >> kBits].hashes[i & kMask]; }
    const uint64_t* Key(uint32_t i) const { return blocks_[i >> kBits].keys.data() + (i & kMask) * words_; }
    const LaneWatch::Counts* Counts(uint32_t i) const {
        return blocks_[i >> kBits].counts.data() + (i & kMask) * watches_;
    }

    // Returns the new node's index.
    uint32_t Add(const SearchNode& node, uint64_t hash, const uint64_t* key, const LaneWatch::Counts* counts);

private:
    static constexpr uint32_t kBits = 9, kMask = (1u << kBits) - 1; // a small level needs one block
    struct Block {
        std::vector<SearchNode> nodes;
        std::vector<uint64_t> hashes, keys;
        std::vector<LaneWatch::Counts> counts;
    };

    size_t words_, watches_;
    uint32_t size_ = 0;
    std::vector<Block> blocks_;
};
