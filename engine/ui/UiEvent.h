#pragma once
// A list of listeners called in the order they were added, like a button's onClick.
//
// Every listener has an owner: the object whose state it uses (the panel whose button it is, the
// controller it calls). The listener's connection lasts as long as its owner: once the owner is
// freed it is never called again and leaves the list, so a listener cannot outlive what it
// captured, whoever holds the event. RemoveListener takes one out earlier.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class UiEvent {
public:
    using Listener = std::function<void()>;

    // Returns an id for RemoveListener.
    int AddListener(const Object& owner, Listener listener) {
        listeners_.push_back({nextId_, owner.LifeToken(), std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    // The listeners whose owners are still alive.
    int ListenerCount() const {
        return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(),
                                              [](const Entry& e) { return !e.owner.expired(); }));
    }

    // Listeners added or removed by a listener take effect from the next call; one whose owner a
    // listener before it has freed is skipped.
    void Invoke() {
        std::erase_if(listeners_, [](const Entry& e) { return e.owner.expired(); });
        const auto snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (!e.owner.expired()) e.fn();
    }

private:
    struct Entry {
        int id;
        std::weak_ptr<void> owner;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace eng
