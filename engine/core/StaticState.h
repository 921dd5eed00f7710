#pragma once
// Class-level game state must not leak from one game world into the next: every class that keeps
// some registers a reset here, and a new World runs them all.
namespace eng {

class StaticState {
public:
    using ResetFn = void (*)();
    static void Register(ResetFn reset);
    static void ResetAll();
};

// Registers a reset at program start: `static eng::StaticReset reset_{&MyClass::ResetStatics};`
struct StaticReset {
    explicit StaticReset(StaticState::ResetFn fn) { StaticState::Register(fn); }
};

} // namespace eng
