#pragma once
// Device vibration. The latest requests (at least a thousand) are kept so that headless runs and
// tests can read them back.
#include <cstddef>
#include <vector>

namespace eng {

class Vibration {
public:
    static void Vibrate(int milliseconds);
    // Durations of the kept vibrations of this world, in order.
    static const std::vector<int>& History();
    static size_t Count(); // vibrations ever requested in this world: a cursor for Since
    static std::vector<int> Since(size_t cursor);
};

} // namespace eng
