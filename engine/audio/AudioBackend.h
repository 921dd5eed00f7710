#pragma once
// Where sounds go. The game talks to the current backend through AudioSource; the built-in
// null backend plays nothing and records what was asked of it, so that headless runs and tests
// can read it back.
#include <cstdint>
#include <string>

#include "engine/core/History.h"
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

class NullAudioBackend;

using VoiceId = uint64_t; // 0 is never a voice

struct PlayRequest {
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float pan = 0; // -1 left, 0 centre, 1 right; a stereo clip keeps its own image
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A voice may wait for its clip's samples (made on a worker): it counts as playing meanwhile
    // and sounds from the Update after they are made.
    virtual VoiceId Play(const PlayRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once a frame, at the end of Scene::Frame: starts the voices whose samples are now made.
    virtual void Update() {}

    static AudioBackend& Current();
    // Null puts the built-in null backend back. The caller keeps ownership.
    static void SetCurrent(AudioBackend* backend);
    static NullAudioBackend& BuiltInNull();
};

struct PlayedSound {
    std::string clip;
    float volume;
    float pitch;
    bool loop;
    float pan;
};

class NullAudioBackend : public AudioBackend {
public:
    VoiceId Play(const PlayRequest& request) override;
    void Stop(VoiceId voice) override;
    // A voice plays for its clip's length over its pitch in game time; a looping one until stopped.
    bool IsPlaying(VoiceId voice) const override;

    // The latest sounds played (at least a thousand), in order; Count is a cursor for Since.
    const std::vector<PlayedSound>& Played() const { return played_.Kept(); }
    size_t PlayedCount() const { return played_.Total(); }
    std::vector<PlayedSound> PlayedSince(size_t cursor) const { return played_.Since(cursor); }
    void Clear();

private:
    struct Voice {
        VoiceId id;
        float endTime; // game time
        bool loop;
    };
    History<PlayedSound> played_{1000};
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

} // namespace eng
