#pragma once
// A handler with an identity, so that whoever added it can take that very handler out again
// without keeping a token. A member operation is identified by its owner object and the
// operation; a lambda or free function by an explicit owner key alone.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

struct ActionId {
    const void* owner = nullptr;
    std::type_index operationType = typeid(void); // void for a keyed handler
    std::array<unsigned char, 2 * sizeof(void*)> operation{};

    friend bool operator==(const ActionId&, const ActionId&) = default;
};

template <class... Args>
class Action {
public:
    template <class Owner, class C, class... Params>
    static Action Of(Owner* owner, void (C::*operation)(Params...)) {
        static_assert(std::is_base_of_v<C, Owner>, "the operation must belong to the owner");
        static_assert(sizeof(operation) <= sizeof(ActionId::operation));
        C* self = owner;
        Action action;
        action.id_.owner = self;
        action.id_.operationType = typeid(operation);
        std::memcpy(action.id_.operation.data(), &operation, sizeof(operation));
        action.fn_ = [self, operation](Args... args) { (self->*operation)(args...); };
        return action;
    }

    static Action Keyed(const void* ownerKey, std::function<void(Args...)> fn) {
        Action action;
        action.id_.owner = ownerKey;
        action.fn_ = std::move(fn);
        return action;
    }

    void operator()(Args... args) const {
        if (fn_) fn_(args...);
    }
    const ActionId& Id() const { return id_; }

private:
    ActionId id_;
    std::function<void(Args...)> fn_;
};

// Takes the most recently added handler with this identity out of list; nothing if there is none.
template <class... Args>
void RemoveLast(std::vector<Action<Args...>>& list, const ActionId& id) {
    auto last = std::find_if(list.rbegin(), list.rend(), [&id](const Action<Args...>& a) { return a.Id() == id; });
    if (last != list.rend()) list.erase(std::next(last).base());
}
