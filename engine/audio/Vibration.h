#pragma once
// Device vibration. Every request is kept so that headless runs and tests can read it back.
#include <vector>

namespace eng {

class Vibration {
public:
    static void Vibrate(int milliseconds);
    // Durations of every vibration of this world, in order.
    static const std::vector<int>& History();
};

} // namespace eng
