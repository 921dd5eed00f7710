#pragma once
// The tie between one handler and its entry of the event bus, handed out by AddEventListener.
// It is move-only and takes its handler out when it goes, so a listener that keeps its
// connection as a member can never be called after it is freed. Once the entry is gone
// (EventCenter::Clear, or a fresh game world), the connection is a harmless no-op.
#include <memory>

class IEventInfo;

class [[nodiscard]] EventConnection {
public:
    EventConnection() = default;
    EventConnection(std::weak_ptr<IEventInfo> entry, std::weak_ptr<void> slot);
    EventConnection(EventConnection&& other) noexcept;
    // Drops the handler held so far (as the destructor does), then takes over other's.
    EventConnection& operator=(EventConnection&& other) noexcept;
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    // Takes the handler out and also skips it in a trigger under way: its owner is going.
    ~EventConnection();

    // Takes the handler out from the next trigger on; a trigger under way still calls it, as
    // with RemoveEventListener. Calling it again, or on an empty connection, does nothing.
    void Disconnect();
    // True while the handler is in its entry's list.
    bool Connected() const;

private:
    void Drop(bool skipInRunningTrigger);

    std::weak_ptr<IEventInfo> entry_;
    std::weak_ptr<void> slot_;
};
