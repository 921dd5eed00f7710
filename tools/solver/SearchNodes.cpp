#include "tools/solver/SearchNodes.h"

uint32_t NodeStore::Add(const SearchNode& node, uint64_t hash, const uint64_t* key,
                        const LaneWatch::Counts* counts) {
    if ((size_ & kMask) == 0) {
        Block& block = blocks_.emplace_back();
        block.nodes.reserve(kMask + 1);
        block.hashes.reserve(kMask + 1);
        block.keys.reserve((kMask + 1) * words_);
        block.counts.reserve((kMask + 1) * watches_);
    }
    Block& block = blocks_.back();
    block.nodes.push_back(node);
    block.hashes.push_back(hash);
    for (size_t w = 0; w < words_; ++w) block.keys.push_back(key[w]);
    for (size_t i = 0; i < watches_; ++i) block.counts.push_back(counts[i]);
    return size_++;
}
