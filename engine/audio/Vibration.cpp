#include "engine/audio/Vibration.h"

#include "engine/core/StaticState.h"

namespace eng {
namespace {
std::vector<int>& Requests() {
    static std::vector<int> requests;
    return requests;
}
StaticReset g_reset{[] { Requests().clear(); }};
} // namespace

void Vibration::Vibrate(int milliseconds) { Requests().push_back(milliseconds); }
const std::vector<int>& Vibration::History() { return Requests(); }

} // namespace eng
