#pragma once
// A sound: mono float samples at a sample rate. Content may synthesise the samples in code.
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    std::string name;
    std::vector<float> samples; // mono, -1..1
    int sampleRate = 44100;

    float Length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

} // namespace eng
