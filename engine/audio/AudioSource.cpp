/*
 * Starts voices on the current backend from the source's fields and keeps their ids, 0 meaning
 * none, for Stop and IsPlaying to use later.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace eng {

void AudioSource::Play() {
    AudioBackend& backend = AudioBackend::Current();
    if (voice_) backend.Stop(voice_);
    // With no clip, or while not live, the id falls to 0, so the old voice is not stopped again.
    voice_ = clip && IsActiveAndEnabled() ? backend.Play({clip, volume, pitch, loop, panStereo}) : 0;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    AudioBackend& backend = AudioBackend::Current();
    // Finished one-shots are dropped here, so the list does not keep an id for every sound ever
    // played.
    std::erase_if(oneShots_, [&backend](VoiceId v) { return !backend.IsPlaying(v); });
    if (VoiceId v = backend.Play({oneShot, volume * volumeScale, pitch, false, panStereo})) oneShots_.push_back(v);
}

void AudioSource::Stop() {
    AudioBackend& backend = AudioBackend::Current();
    if (voice_) backend.Stop(voice_);
    for (VoiceId v : oneShots_) backend.Stop(v);
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    const AudioBackend& backend = AudioBackend::Current();
    if (voice_ && backend.IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&backend](VoiceId v) { return backend.IsPlaying(v); });
}

} // namespace eng
