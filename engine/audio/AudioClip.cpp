#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

std::vector<int16_t> ToPcm16(const std::vector<float>& samples, const std::string& clipName) {
    std::vector<int16_t> pcm(samples.size());
    size_t clipped = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        float s = samples[i];
        if (!(s >= -1.0f && s <= 1.0f)) {
            ++clipped;
            s = s > 0 ? 1.0f : -1.0f; // a NaN lands here too and becomes full scale, never undefined
        }
        pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    if (clipped > 0)
        Log::Warning("sound '" + clipName + "' clips: samples outside -1..1 were cut to full scale");
    return pcm;
}

} // namespace eng
