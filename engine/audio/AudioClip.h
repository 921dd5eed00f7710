#pragma once
// A sound: float samples at a sample rate, mono or stereo (interleaved left, right). Content may
// synthesise the samples in code.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    std::string name;
    std::vector<float> samples; // -1..1; with two channels left and right in turn
    int sampleRate = 44100;
    int channels = 1; // 1 or 2

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float Length() const {
        return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

} // namespace eng
