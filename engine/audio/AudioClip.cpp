#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

namespace {

void ReportClipping(size_t clipped, const std::string& clipName) {
    if (clipped > 0) Log::Warning("sound '" + clipName + "' clips: samples outside -1..1 were cut to full scale");
}

} // namespace

std::vector<int16_t> ToPcm16(const std::vector<float>& samples, size_t& clipped) {
    std::vector<int16_t> pcm(samples.size());
    clipped = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        float s = samples[i];
        if (!(s >= -1.0f && s <= 1.0f)) {
            ++clipped;
            s = s > 0 ? 1.0f : -1.0f; // a NaN lands here too and becomes full scale, never undefined
        }
        pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    return pcm;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples, const std::string& clipName) {
    size_t clipped = 0;
    std::vector<int16_t> pcm = ToPcm16(samples, clipped);
    ReportClipping(clipped, clipName);
    return pcm;
}

void AudioClip::Take(Made made) const {
    pcm = std::move(made.pcm);
    ReportClipping(made.clipped, name);
}

void AudioClip::Prepare() const {
    if (!make || making_.valid()) return;
    // The worker owns its maker: the clip may move or go while it runs (the future's end waits).
    auto work = [maker = std::move(make)] {
        Made made;
        made.pcm = ToPcm16(maker(), made.clipped);
        return made;
    };
    make = nullptr;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build has no threads: there std::async hands back a future whose worker never
    // runs, and the first wait on it (the backend's first play) never returns.
    Take(work());
#else
    try {
        making_ = std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        Take(work()); // no thread could be started: made on this one
    }
#endif
}

bool AudioClip::Ready() const {
    if (make) return false;
    if (!making_.valid()) return true;
    if (making_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Take(making_.get());
    return true;
}

const std::vector<int16_t>& AudioClip::Pcm() const {
    if (make) {
        pcm = ToPcm16(make(), name);
        make = nullptr;
    }
    if (making_.valid()) Take(making_.get());
    return pcm;
}

} // namespace eng
