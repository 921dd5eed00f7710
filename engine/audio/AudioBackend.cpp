/*
 * Hands out the chosen backend, or a built-in one that plays nothing, records each request and
 * works out from game time which voices would still sound.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
AudioBackend* g_current = nullptr;

// A fresh world starts with nothing recorded; the chosen backend stays.
StaticReset g_reset{[] { AudioBackend::BuiltInNull().Clear(); }};
} // namespace

NullAudioBackend& AudioBackend::BuiltInNull() {
    static NullAudioBackend backend;
    return backend;
}

AudioBackend& AudioBackend::Current() { return g_current ? *g_current : BuiltInNull(); }
void AudioBackend::SetCurrent(AudioBackend* backend) { g_current = backend; }

VoiceId NullAudioBackend::Play(const PlayRequest& request) {
    if (!request.clip) return 0;
    played_.Add({request.clip->name, request.volume, request.pitch, request.loop, request.pan});
    // Drops finished voices so the list does not keep growing; IsPlaying checks the time itself
    // and does not rely on this.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && Time::time >= v.endTime; });
    // The floor keeps the division below finite for a pitch of 0 or less. A 2 s clip lasts 1 s at
    // pitch 2 and 2000 s at pitch 0.
    float pitch = std::max(request.pitch, 1e-3f);
    VoiceId id = nextId_++;
    voices_.push_back({id, Time::time + request.clip->Length() / pitch, request.loop});
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return v.loop || Time::time < v.endTime;
    return false;
}

// nextId_ runs on, so an id from before the clearing cannot match a later voice.
void NullAudioBackend::Clear() {
    played_.Clear();
    voices_.clear();
}

} // namespace eng
