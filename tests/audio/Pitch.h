#pragma once
// Rough pitch of a stretch of samples, from its zero crossings.
#include <cstddef>
#include <vector>

// Hz over samples [from, to); crossings only count once the signal leaves ±threshold.
inline float ZeroCrossingFrequency(const std::vector<float>& samples, size_t from, size_t to, int sampleRate,
                                   float threshold = 0.01f) {
    int crossings = 0, side = 0;
    for (size_t i = from; i < to && i < samples.size(); ++i) {
        int now = samples[i] > threshold ? 1 : samples[i] < -threshold ? -1 : 0;
        if (now != 0 && side != 0 && now != side) ++crossings;
        if (now != 0) side = now;
    }
    float seconds = static_cast<float>(to - from) / static_cast<float>(sampleRate);
    return seconds > 0 ? static_cast<float>(crossings) / 2.0f / seconds : 0.0f;
}
