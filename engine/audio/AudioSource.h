#pragma once
// Plays clips on its object through the current audio backend. Play restarts the source's
// own voice; PlayOneShot adds overlapping voices. Disabling or destroying the source stops all.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float panStereo = 0; // -1 left .. 1 right, for mono clips

    void Play();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    void Stop();
    bool IsPlaying() const;

    void OnDisable() override { Stop(); }

private:
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
};

} // namespace eng
