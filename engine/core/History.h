#pragma once
// A record of what happened (log lines, vibrations, sounds) that keeps the latest entries only,
// so a run of hours does not grow without bound. Readers keep a cursor: Total() at the time of
// their last read; Since(cursor) is what was added after it that is still kept.
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

template <class T>
class History {
public:
    // Keeps at least the last `keep` entries (and at most twice as many: trimming is in halves).
    explicit History(size_t keep) : keep_(keep) {}

    void Add(T entry) {
        entries_.push_back(std::move(entry));
        ++added_;
        if (entries_.size() >= 2 * keep_) {
            const size_t trim = entries_.size() - keep_;
            entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(trim));
            dropped_ += trim;
        }
    }

    const std::vector<T>& Kept() const { return entries_; }
    size_t Total() const { return added_; }

    // A cursor beyond Total() (the history was cleared since) reads everything kept.
    std::vector<T> Since(size_t cursor) const {
        if (cursor > added_) cursor = 0;
        const size_t from = cursor > dropped_ ? cursor - dropped_ : 0;
        return std::vector<T>(entries_.begin() + static_cast<std::ptrdiff_t>(from), entries_.end());
    }

    void Clear() {
        entries_.clear();
        added_ = dropped_ = 0;
    }

private:
    size_t keep_;
    std::vector<T> entries_;
    size_t added_ = 0;   // ever added
    size_t dropped_ = 0; // trimmed from the front
};

} // namespace eng
