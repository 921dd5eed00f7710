#pragma once
// The string-keyed event bus through which parts that do not know each other signal.
// An entry is made by the first listener of a name and stays until Clear, even when empty.
// A name carries one payload kind; a call with another kind is reported and ignored.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/framework/Action.h"
#include "foundation/framework/BaseManager.h"

class IEventInfo {
public:
    virtual ~IEventInfo() = default;
};

// The entry of an event with a payload of type T; EventInfo<> is the payload-less one.
template <class T = void>
class EventInfo : public IEventInfo {
public:
    std::vector<Action<const T&>> actions;
};

template <>
class EventInfo<void> : public IEventInfo {
public:
    std::vector<Action<>> actions;
};

class EventCenter : public BaseManager<EventCenter> {
public:
    std::unordered_map<std::string, std::unique_ptr<IEventInfo>> eventDic;

    template <class Owner, class C>
    void AddEventListener(const std::string& name, Owner* owner, void (C::*operation)()) {
        Add<void>(name, Action<>::Of(owner, operation));
    }
    template <class T, class Owner, class C>
    void AddEventListener(const std::string& name, Owner* owner, void (C::*operation)(T)) {
        using P = std::decay_t<T>;
        Add<P>(name, Action<const P&>::Of(owner, operation));
    }
    void AddEventListener(const std::string& name, const void* ownerKey, std::function<void()> fn) {
        Add<void>(name, Action<>::Keyed(ownerKey, std::move(fn)));
    }
    template <class T>
    void AddEventListener(const std::string& name, const void* ownerKey, std::function<void(const T&)> fn) {
        Add<T>(name, Action<const T&>::Keyed(ownerKey, std::move(fn)));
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
        if (auto* info = Entry<void>(name))
            for (const Action<>& action : std::vector<Action<>>(info->actions)) action();
    }
    template <class T>
    void EventTrigger(const std::string& name, const T& value) {
        if (auto* info = Entry<T>(name))
            for (const auto& action : std::vector<Action<const T&>>(info->actions)) action(value);
    }

    void Clear() { eventDic.clear(); }

private:
    // The entry of name if it exists and carries T; none (reported) if it carries another kind.
    template <class T>
    EventInfo<T>* Entry(const std::string& name) {
        auto it = eventDic.find(name);
        if (it == eventDic.end()) return nullptr;
        auto* info = dynamic_cast<EventInfo<T>*>(it->second.get());
        if (!info) eng::Log::Error("Event '" + name + "' carries another kind of payload; call ignored");
        return info;
    }

    template <class T, class A>
    void Add(const std::string& name, A action) {
        if (!eventDic.contains(name)) eventDic.emplace(name, std::make_unique<EventInfo<T>>());
        if (auto* info = Entry<T>(name)) info->actions.push_back(std::move(action));
    }

    template <class T>
    void Remove(const std::string& name, const ActionId& id) {
        if (auto* info = Entry<T>(name)) RemoveLast(info->actions, id);
    }
};
