#include "tools/solver/SearchNodes.h"

namespace {

// Storage left uninitialised (the pages are touched only when a node is written), as
// make_unique_for_overwrite gives; the browser build's library does not have that yet.
template <class T>
std::unique_ptr<T[]> Uninitialised(size_t count) {
    return std::unique_ptr<T[]>(new T[count]);
}

} // namespace

void NodeStore::Clear(size_t words, size_t watches) {
    words_ = words;
    watches_ = watches;
    size_ = 0;
}

void NodeStore::Release(size_t keep) {
    size_ = 0;
    if (blocks_.size() > keep) blocks_.resize(keep);
}

void NodeStore::NextBlock() {
    const size_t at = size_ >> kBits;
    if (at == blocks_.size()) {
        Block& block = blocks_.emplace_back();
        block.nodes = Uninitialised<SearchNode>(kMask + 1);
        block.hashes = Uninitialised<uint64_t>(kMask + 1);
    }
    Block& block = blocks_[at];
    if (block.words < words_) {
        block.keys = Uninitialised<uint64_t>((kMask + 1) * words_);
        block.words = words_;
    }
    if (block.watches < watches_) {
        block.counts = Uninitialised<LaneWatch::Counts>((kMask + 1) * watches_);
        block.watches = watches_;
    }
    last_ = &block;
}
