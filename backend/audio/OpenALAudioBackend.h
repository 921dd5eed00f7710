#pragma once
// Sound through OpenAL: one device and context, a buffer per clip (made on its first play and
// kept), and a fixed pool of sources, each with its own pitch, gain and looping. When no device
// can be opened the game runs silent: every call goes to the engine's null backend, which still
// records what was played. One backend at a time: it makes its context the current one.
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

    // For focus loss: everything holds where it is, and sounds started meanwhile wait too.
    void PauseAll();
    void ResumeAll();
    bool IsPaused() const { return paused_; }

    static constexpr int kSources = 32;

private:
    struct Voice {
        ALuint source = 0;
        eng::VoiceId id = 0; // 0: free
        bool held = false;   // paused by PauseAll, or started while paused
    };
    struct Buffer {
        ALuint buffer = 0;
        const float* data = nullptr; // what the buffer was made from, to see a clip replaced in place
        size_t size = 0;
        int sampleRate = 0;
    };

    ALuint BufferFor(const eng::AudioClip& clip);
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
