#pragma once
// A sound: 16-bit samples at a sample rate, mono or stereo (interleaved left, right), the format
// the sound device plays, at half the memory of float samples. Content may synthesise the samples
// in code, and then on first use: such a clip knows its length beforehand and makes its samples
// only when a backend that really plays sound asks for them, so a game without a sound device
// synthesises nothing, and one with a device only the clips it plays.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// -1..1 to full-scale 16-bit, rounded. A sample outside -1..1 (or not a number) is clipped, and
// the clip named is reported in the log as clipping: it is a fault of whatever made the samples.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples, const std::string& clipName);

struct AudioClip {
    AudioClip() = default;
    AudioClip(std::string clipName, const std::vector<float>& madeSamples, int rate, int channelCount = 1)
        : name(std::move(clipName)), pcm(ToPcm16(madeSamples, name)), sampleRate(rate), channels(channelCount) {}
    // Made on first use: `frames` frames of `channelCount` channels at `rate`, by `maker`.
    AudioClip(std::string clipName, int rate, int channelCount, size_t frames, std::function<std::vector<float>()> maker)
        : name(std::move(clipName)), sampleRate(rate), channels(channelCount), plannedFrames(frames),
          make(std::move(maker)) {}

    std::string name;
    mutable std::vector<int16_t> pcm; // with two channels left and right in turn; empty until made
    int sampleRate = 44100;
    int channels = 1; // 1 or 2
    size_t plannedFrames = 0;                          // how many frames `make` gives
    mutable std::function<std::vector<float>()> make;  // set until the samples are made

    // The samples, made now when they were not yet. From the main thread only.
    const std::vector<int16_t>& Pcm() const {
        if (make) {
            pcm = ToPcm16(make(), name);
            make = nullptr;
        }
        return pcm;
    }
    // Sample `i` of the made samples as -1..1.
    float Sample(size_t i) const { return static_cast<float>(pcm[i]) / 32767.0f; }
    size_t Frames() const {
        if (make) return plannedFrames;
        return channels > 0 ? pcm.size() / static_cast<size_t>(channels) : 0;
    }
    float Length() const {
        return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

} // namespace eng
