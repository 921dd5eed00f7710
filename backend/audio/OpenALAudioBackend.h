#pragma once
// Sound through OpenAL: one device and context, a buffer per clip (made on its first play and
// kept), and a fixed pool of sources, each with its own pitch, gain, pan and looping. When no
// device can be opened the game runs silent: every call goes to the engine's null backend, which
// still records what was played. One backend at a time: it makes its context the current one.
//
// The mix has headroom: everything plays through a master gain, and a limiter keeps the sum of
// the peaks still to come of all sounding voices (the loudest sample left in each clip from where
// it plays now, times its gain) under a ceiling below full scale: a sound that would push that sum
// over starts quieter. The voices already sounding keep their gains (a change would be faded in
// by the mixer, after the new voice had begun). The sum bounds the mix, so no sample reaches full
// scale; OpenAL's own output limiter stays on behind it. Mono clips are placed by their pan on a half circle in front of the
// listener; stereo clips go to the two channels as they are.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <optional>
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
    // A clip whose samples are not made yet has them made on a worker thread: its voice is kept
    // and starts in the Update after they are, so the frame never waits for a tune to be made.
    eng::VoiceId Play(const eng::PlayRequest& request) override;
    void Stop(eng::VoiceId voice) override;
    // A paused voice still counts as playing: it goes on after ResumeAll.
    bool IsPlaying(eng::VoiceId voice) const override;
    void Update() override;


    // For focus loss: everything holds where it is, and sounds started meanwhile wait too.
    void PauseAll();
    void ResumeAll();
    bool IsPaused() const { return paused_; }

    static constexpr int kSources = 32;
    static constexpr float kMasterGain = 0.5f; // -6 dB
    static constexpr float kCeiling = 0.8f;    // about -2 dBFS: room for the resampler and the panning
    // Frames per step of a clip's table of peaks still to come.
    static constexpr size_t kPeakBlock = 1024;

private:
    struct Buffer {
        ALuint buffer = 0;
        const int16_t* data = nullptr; // what the buffer was made from, to see a clip replaced in place
        size_t size = 0;
        int sampleRate = 0;
        int channels = 1;
        float peak = 0;                  // the loudest sample
        std::vector<float> peakFrom;     // [k]: the loudest sample from frame k * kPeakBlock on
    };

    struct Voice {
        ALuint source = 0;
        eng::VoiceId id = 0; // 0: free
        bool held = false;   // paused by PauseAll, or started while paused
        float gain = 0;
        bool loop = false;
        const Buffer* buffer = nullptr;
        std::optional<eng::PlayRequest> waiting; // set while its clip's samples are being made
    };
    // Puts the clip's samples on the voice and plays it (held, it waits for ResumeAll).
    void Start(Voice& voice, const eng::PlayRequest& request);
    const Buffer& BufferFor(const eng::AudioClip& clip);
    // The loudest the voice can still sound: its gain times the peak left in its clip.
    float PeakToCome(const Voice& voice) const;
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
};
