/*
 * Passes vibration requests to one shared history and reads them back from it.
 */
#include "engine/audio/Vibration.h"

#include "engine/core/History.h"
#include "engine/core/StaticState.h"

namespace eng {
namespace {
// A function-local static is built at its first use, so static initialisers elsewhere may already
// call in.
History<int>& Requests() {
    static History<int> requests(1000);
    return requests;
}
StaticReset g_reset{[] { Requests().Clear(); }};
} // namespace

void Vibration::Vibrate(int milliseconds) { Requests().Add(milliseconds); }
const std::vector<int>& Vibration::History() { return Requests().Kept(); }
size_t Vibration::Count() { return Requests().Total(); }
std::vector<int> Vibration::Since(size_t cursor) { return Requests().Since(cursor); }

} // namespace eng
