#pragma once
// The string-keyed event bus through which parts that do not know each other signal.
// An entry is made by the first listener of a name and stays until Clear, even when empty.
// A name carries one payload kind; a call with another kind is reported and ignored.
//
// Listening: AddEventListener returns an EventConnection; keep it as long as the handler may be
// called (a member of the listener) and it takes the handler out when the listener goes.
// RemoveEventListener still takes a handler out by its identity (owner and operation, or
// owner key); its connection then does nothing.
//
// Triggering: the handler list is read once, when the trigger begins. A handler added during a
// trigger waits for the next one; a handler removed during a trigger (RemoveEventListener or
// Disconnect) is still called that time, unless its connection was destroyed: a connection that
// goes means its owner goes, and such a handler is never called again.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/framework/Action.h"
#include "foundation/framework/BaseManager.h"
#include "foundation/framework/EventConnection.h"

class IEventInfo {
public:
    virtual ~IEventInfo() = default;
    // True while the handler slot is in this entry's list.
    virtual bool Holds(const void* slot) const = 0;
    // Takes the handler slot out of the list; with skipInRunningTrigger it is not called again,
    // not even by a trigger that has already read the list.
    virtual void Drop(const void* slot, bool skipInRunningTrigger) = 0;
};

template <class... Args>
struct EventSlot {
    Action<Args...> action;
    bool live = true;
};

template <class... Args>
class EventHandlers : public IEventInfo {
public:
    std::vector<std::shared_ptr<EventSlot<Args...>>> actions;

    bool Holds(const void* slot) const override { return Find(slot) != actions.end(); }
    void Drop(const void* slot, bool skipInRunningTrigger) override {
        auto it = Find(slot);
        if (it == actions.end()) return;
        if (skipInRunningTrigger) (*it)->live = false;
        actions.erase(it);
    }
    // Takes the most recently added handler with this identity out; nothing if there is none.
    void RemoveLast(const ActionId& id) {
        auto last = std::find_if(actions.rbegin(), actions.rend(), [&id](const auto& s) { return s->action.Id() == id; });
        if (last != actions.rend()) actions.erase(std::next(last).base());
    }
    void Call(Args... args) const {
        for (const auto& slot : std::vector<std::shared_ptr<EventSlot<Args...>>>(actions))
            if (slot->live) slot->action(args...);
    }

private:
    auto Find(const void* slot) const {
        return std::find_if(actions.begin(), actions.end(), [slot](const auto& s) { return s.get() == slot; });
    }
};

// The entry of an event with a payload of type T; EventInfo<> is the payload-less one.
template <class T = void>
class EventInfo : public EventHandlers<const T&> {};

template <>
class EventInfo<void> : public EventHandlers<> {};

class EventCenter : public BaseManager<EventCenter> {
public:
    std::unordered_map<std::string, std::shared_ptr<IEventInfo>> eventDic;

    template <class Owner, class C>
    EventConnection AddEventListener(const std::string& name, Owner* owner, void (C::*operation)()) {
        return Add<void>(name, Action<>::Of(owner, operation));
    }
    template <class T, class Owner, class C>
    EventConnection AddEventListener(const std::string& name, Owner* owner, void (C::*operation)(T)) {
        using P = std::decay_t<T>;
        return Add<P>(name, Action<const P&>::Of(owner, operation));
    }
    EventConnection AddEventListener(const std::string& name, const void* ownerKey, std::function<void()> fn) {
        return Add<void>(name, Action<>::Keyed(ownerKey, std::move(fn)));
    }
    template <class T>
    EventConnection AddEventListener(const std::string& name, const void* ownerKey, std::function<void(const T&)> fn) {
        return Add<T>(name, Action<const T&>::Keyed(ownerKey, std::move(fn)));
    }

    template <class Owner, class C>
    void RemoveEventListener(const std::string& name, Owner* owner, void (C::*operation)()) {
        Remove<void>(name, Action<>::Of(owner, operation).Id());
    }
    template <class T, class Owner, class C>
    void RemoveEventListener(const std::string& name, Owner* owner, void (C::*operation)(T)) {
        using P = std::decay_t<T>;
        Remove<P>(name, Action<const P&>::Of(owner, operation).Id());
    }
    // Takes out the most recent handler added with this owner key through a keyed form.
    void RemoveEventListener(const std::string& name, const void* ownerKey) {
        Remove<void>(name, Action<>::Keyed(ownerKey, nullptr).Id());
    }
    template <class T>
    void RemoveEventListener(const std::string& name, const void* ownerKey) {
        Remove<T>(name, Action<const T&>::Keyed(ownerKey, nullptr).Id());
    }

    void EventTrigger(const std::string& name) {
        if (auto info = Entry<void>(name)) info->Call();
    }
    template <class T>
    void EventTrigger(const std::string& name, const T& value) {
        if (auto info = Entry<T>(name)) info->Call(value);
    }

    // The number of handlers in the list of name (0 when it has no entry or another kind).
    template <class T = void>
    size_t ListenerCount(const std::string& name) {
        auto info = Entry<T>(name);
        return info ? info->actions.size() : 0;
    }

    void Clear() { eventDic.clear(); }

private:
    // The entry of name if it exists and carries T; none (reported) if it carries another kind.
    // Shared, so that a handler that clears the bus cannot free the list being called.
    template <class T>
    std::shared_ptr<EventInfo<T>> Entry(const std::string& name) {
        auto it = eventDic.find(name);
        if (it == eventDic.end()) return nullptr;
        auto info = std::dynamic_pointer_cast<EventInfo<T>>(it->second);
        if (!info) eng::Log::Error("Event '" + name + "' carries another kind of payload; call ignored");
        return info;
    }

    template <class T, class A>
    EventConnection Add(const std::string& name, A action) {
        if (!eventDic.contains(name)) eventDic.emplace(name, std::make_shared<EventInfo<T>>());
        auto info = Entry<T>(name);
        if (!info) return {};
        auto slot = std::make_shared<typename decltype(info->actions)::value_type::element_type>();
        slot->action = std::move(action);
        info->actions.push_back(slot);
        return EventConnection(info, slot);
    }

    template <class T>
    void Remove(const std::string& name, const ActionId& id) {
        if (auto info = Entry<T>(name)) info->RemoveLast(id);
    }
};
