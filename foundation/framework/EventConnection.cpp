/*
 * Holds weak pointers to an event entry and a handler slot, so it keeps neither alive.
 * Destruction, move assignment and Disconnect all go through Drop, and only Disconnect leaves a
 * running trigger free to call the handler.
 */
#include "foundation/framework/EventConnection.h"

#include <utility>

#include "foundation/framework/EventCenter.h"

EventConnection::EventConnection(std::weak_ptr<IEventInfo> entry, std::weak_ptr<void> slot)
    : entry_(std::move(entry)), slot_(std::move(slot)) {}

EventConnection::EventConnection(EventConnection&& other) noexcept
    : entry_(std::move(other.entry_)), slot_(std::move(other.slot_)) {
    other.entry_.reset();
    other.slot_.reset();
}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept {
    // Without this check a self-move would take out the connection's own handler.
    if (this != &other) {
        Drop(true);
        entry_ = std::move(other.entry_);
        slot_ = std::move(other.slot_);
        other.entry_.reset();
        other.slot_.reset();
    }
    return *this;
}

EventConnection::~EventConnection() { Drop(true); }

void EventConnection::Disconnect() { Drop(false); }

bool EventConnection::Connected() const {
    const std::shared_ptr<IEventInfo> entry = entry_.lock();
    const std::shared_ptr<void> slot = slot_.lock();
    // A running trigger's copy can keep a removed slot alive, so a successful lock is not enough
    // and the list itself is asked.
    return entry && slot && entry->Holds(slot.get());
}

void EventConnection::Drop(bool skipInRunningTrigger) {
    const std::shared_ptr<IEventInfo> entry = entry_.lock();
    const std::shared_ptr<void> slot = slot_.lock();
    // Emptied first, so a repeated Drop finds nothing; the local shared pointers keep entry and
    // slot alive through the removal.
    entry_.reset();
    slot_.reset();
    if (entry && slot) entry->Drop(slot.get(), skipInRunningTrigger);
}
