#include "tools/solver/SearchNodes.h"

void NodeStore::AddBlock() {
    Block& block = blocks_.emplace_back();
    block.nodes = std::make_unique_for_overwrite<SearchNode[]>(kMask + 1);
    block.hashes = std::make_unique_for_overwrite<uint64_t[]>(kMask + 1);
    block.keys = std::make_unique_for_overwrite<uint64_t[]>((kMask + 1) * words_);
    block.counts = std::make_unique_for_overwrite<LaneWatch::Counts[]>((kMask + 1) * watches_);
}
