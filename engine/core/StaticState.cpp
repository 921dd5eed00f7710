/*
 * Collects reset functions and runs them in registration order.
 */
#include "engine/core/StaticState.h"

#include <vector>

namespace eng {
namespace {
std::vector<StaticState::ResetFn>& Resets() {
    // Built on first use, so registrations during static initialization find it ready.
    static std::vector<StaticState::ResetFn> resets;
    return resets;
}
} // namespace

void StaticState::Register(ResetFn reset) { Resets().push_back(reset); }

void StaticState::ResetAll() {
    for (ResetFn fn : Resets()) fn();
}

} // namespace eng
