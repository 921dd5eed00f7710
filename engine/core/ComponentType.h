#pragma once
// Component types as small numbers, so that finding a component by its type compares numbers
// instead of asking the run-time type information of every component it passes.
//
// ComponentType<T>() is T's number, handed out the first time it is asked for. A component
// knows the number of its own type (AddComponent<T> gives it T's). ComponentAs<T> tells whether
// a component is a T (of T's type or one derived from it): for a final T that is one comparison;
// otherwise each own type's answer is found once by a dynamic_cast and kept. The kept answers
// are facts about the program's types, the same in every world, so they are never reset. Used
// on the main thread only, as the scene is.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class Component;

namespace detail {
uint32_t NextComponentType();
uint32_t ComponentTypeCount();
// Per own type: 0 not asked yet, 1 a T, 2 not a T.
template <class T>
inline std::vector<uint8_t> isA;
} // namespace detail

template <class T>
uint32_t ComponentType() {
    static const uint32_t type = detail::NextComponentType();
    return type;
}

// The component c, whose own type is ownType, as a T; null when it is not one.
template <class T>
T* ComponentAs(Component* c, uint32_t ownType) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) {
        return c;
    } else if constexpr (!std::is_base_of_v<Component, Plain>) {
        return dynamic_cast<T*>(c); // an interface beside Component: no number says it
    } else if constexpr (std::is_final_v<Plain>) {
        return ownType == ComponentType<Plain>() ? static_cast<T*>(c) : nullptr;
    } else {
        std::vector<uint8_t>& known = detail::isA<Plain>;
        if (ownType >= known.size()) known.resize(detail::ComponentTypeCount(), 0);
        uint8_t& answer = known[ownType];
        if (answer == 0) answer = dynamic_cast<T*>(c) ? 1 : 2;
        return answer == 1 ? static_cast<T*>(c) : nullptr;
    }
}

} // namespace eng
