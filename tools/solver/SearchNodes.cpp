#include "tools/solver/SearchNodes.h"

namespace {

// Storage left uninitialised (the pages are touched only when a node is written), as
// make_unique_for_overwrite gives; the browser build's library does not have that yet.
template <class T>
std::unique_ptr<T[]> Uninitialised(size_t count) {
    return std::unique_ptr<T[]>(new T[count]);
}

} // namespace

void NodeStore::AddBlock() {
    Block& block = blocks_.emplace_back();
    block.nodes = Uninitialised<SearchNode>(kMask + 1);
    block.hashes = Uninitialised<uint64_t>(kMask + 1);
    block.keys = Uninitialised<uint64_t>((kMask + 1) * words_);
    block.counts = Uninitialised<LaneWatch::Counts>((kMask + 1) * watches_);
}
