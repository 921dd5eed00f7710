#pragma once
// Sound through OpenAL: one device and context, a buffer per clip (made on its first play and
// kept), and a fixed pool of sources, each with its own pitch, gain, pan and looping. When no
// device can be opened the game runs silent: every call goes to the engine's null backend, which
// still records what was played. One backend at a time: it makes its context the current one.
//
// The mix has headroom: everything plays through a master gain, and a limiter keeps the sum of
// the peaks of all sounding voices (each clip's loudest sample times its gain) under a ceiling
// below full scale by turning the master gain down while they overlap and back up as they end.
// The sum of peaks bounds the mix, so no sample reaches full scale; OpenAL's own output limiter
// stays on behind it. Mono clips are placed by their pan on a half circle in front of the
// listener; stereo clips go to the two channels as they are.
#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

class OpenALAudioBackend final : public eng::AudioBackend {
public:
    // Opens the named device; null opens the system's default.
    explicit OpenALAudioBackend(const char* deviceName = nullptr);
    ~OpenALAudioBackend() override;
    OpenALAudioBackend(const OpenALAudioBackend&) = delete;
    OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

    bool IsOpen() const { return device_ != nullptr; }

    // With every source busy, the oldest voice that does not loop (else the oldest) gives way.
    eng::VoiceId Play(const eng::PlayRequest& request) override;
    void Stop(eng::VoiceId voice) override;
    // A paused voice still counts as playing: it goes on after ResumeAll.
    bool IsPlaying(eng::VoiceId voice) const override;
    // The limiter lets the master gain back up as overlapping voices end.
    void Update() override;

    // For focus loss: everything holds where it is, and sounds started meanwhile wait too.
    void PauseAll();
    void ResumeAll();
    bool IsPaused() const { return paused_; }

    static constexpr int kSources = 32;
    static constexpr float kMasterGain = 0.5f; // -6 dB
    static constexpr float kCeiling = 0.8f;    // about -2 dBFS: room for the resampler and the panning
    // The master gain now: kMasterGain, or less while the limiter holds the mix down.
    float MasterGain() const { return masterGain_; }

private:
    struct Voice {
        ALuint source = 0;
        eng::VoiceId id = 0; // 0: free
        bool held = false;   // paused by PauseAll, or started while paused
        float peak = 0;      // the loudest sample of its clip times its gain
    };
    struct Buffer {
        ALuint buffer = 0;
        const float* data = nullptr; // what the buffer was made from, to see a clip replaced in place
        size_t size = 0;
        int sampleRate = 0;
        int channels = 1;
        float peak = 0; // the loudest sample
    };

    const Buffer& BufferFor(const eng::AudioClip& clip);
    // Sets the master gain from the voices that sound now.
    void Limit();
    Voice& TakeVoice();
    bool Busy(const Voice& voice) const;
    int IndexOf(eng::VoiceId id) const; // -1: not a live voice
    void Release(Voice& voice);
    void Close();

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<Voice> voices_;
    std::unordered_map<const eng::AudioClip*, Buffer> buffers_;
    eng::VoiceId nextId_ = 1;
    bool paused_ = false;
    float masterGain_ = kMasterGain;
};
