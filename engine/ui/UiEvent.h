#pragma once
// A list of listeners called in the order they were added, like a button's onClick.
#include <functional>
#include <vector>

namespace eng {

class UiEvent {
public:
    using Listener = std::function<void()>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Listeners added or removed by a listener take effect from the next call.
    void Invoke() const {
        auto snapshot = listeners_;
        for (const Entry& e : snapshot) e.fn();
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace eng
