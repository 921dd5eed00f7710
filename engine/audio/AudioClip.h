#pragma once
// A sound: 16-bit samples at a sample rate, mono or stereo (interleaved left, right), the format
// the sound device plays, at half the memory of float samples. Content may synthesise the samples
// in code, and then on first use: such a clip knows its length beforehand and makes its samples
// only when a backend that really plays sound asks for them, so a game without a sound device
// synthesises nothing, and one with a device only the clips it plays. A backend that must not
// stall its frame has them made on a worker thread (Prepare) and plays the clip once Ready.
//
// Threads: every member is for the main thread only. The worker gets its own copy of the maker
// and hands back the samples through a future; the clip takes them on the main thread, in Ready
// or Pcm. A maker must not touch state that the main thread changes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// -1..1 to full-scale 16-bit, rounded. A sample outside -1..1 (or not a number) is clipped, and
// the clip named is reported in the log as clipping: it is a fault of whatever made the samples.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples, const std::string& clipName);
// The same without the report: how many samples were clipped goes to `clipped`. Any thread.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples, size_t& clipped);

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
    mutable std::function<std::vector<float>()> make;  // set until the samples are made (or under way)

    // Starts making the samples on a worker thread, unless they are made or under way. Where no
    // thread can be started they are made now.
    void Prepare() const;
    // Whether the samples are made; takes a finished worker's samples. Never waits.
    bool Ready() const;
    // The samples, made now, or waited for when a worker is making them.
    const std::vector<int16_t>& Pcm() const;
    // Sample `i` of the made samples as -1..1.
    float Sample(size_t i) const { return static_cast<float>(pcm[i]) / 32767.0f; }
    size_t Frames() const {
        if (make || making_.valid()) return plannedFrames;
        return channels > 0 ? pcm.size() / static_cast<size_t>(channels) : 0;
    }
    float Length() const {
        return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
    }

private:
    struct Made {
        std::vector<int16_t> pcm;
        size_t clipped = 0;
    };
    void Take(Made made) const;

    mutable std::future<Made> making_; // valid while a worker makes the samples
};

} // namespace eng
