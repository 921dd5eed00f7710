/*
 * Plays clips on a fixed pool of OpenAL sources, or hands calls to the null backend when opening
 * failed. Play claims a voice and either starts it at once or parks the request until Update finds
 * the samples ready; both ways end in Start, which fetches the clip's buffer, sets the gain and
 * plays. A voice's id ties the calls together: Release zeroes it, so a finished caller's id no
 * longer matches once the voice is reused. The gain and buffer kept on each voice feed the limiter
 * for the next start.
 */
#include "backend/audio/OpenALAudioBackend.h"

#ifndef __EMSCRIPTEN__
#include <AL/alext.h> // the browser's OpenAL (over Web Audio) has no extensions
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace {

// The widest a mono sound is placed off the centre, in degrees.
constexpr float kPanAngle = 90;

// Reading the error also clears it, so a message can stem from any OpenAL call since the previous
// read, not just the last one.
void ReportError(const char* what) {
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) eng::Log::Error(std::string("OpenAL: ") + what + " failed (" + std::to_string(error) + ")");
}

} // namespace

OpenALAudioBackend::OpenALAudioBackend(const char* deviceName) {
    device_ = alcOpenDevice(deviceName);
    if (!device_) {
        eng::Log::Warning("No audio device: the game runs silent");
        return;
    }
#ifdef __EMSCRIPTEN__
    context_ = alcCreateContext(device_, nullptr);
#else
    // The device's own limiter, behind ours; every OpenAL Soft has it, the check is for others.
    const ALCint limited[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    context_ = alcCreateContext(device_, alcIsExtensionPresent(device_, "ALC_SOFT_output_limiter") ? limited : nullptr);
#endif
    if (!context_ || !alcMakeContextCurrent(context_)) {
        eng::Log::Warning("No audio context on the audio device: the game runs silent");
        Close();
        return;
    }
    // Drops any error left from opening, so the report below covers the setup of the sources
    // alone.
    alGetError();
    // Sounds are placed by direction only: none gets quieter with distance.
    alDistanceModel(AL_NONE);
    // Scales the whole mix, which is why Start divides the ceiling by the same factor.
    alListenerf(AL_GAIN, kMasterGain);
    voices_.resize(kSources);
    for (Voice& v : voices_) {
        alGenSources(1, &v.source);
        // Placed around the listener, not in the world.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    ReportError("making the sources");
}

OpenALAudioBackend::~OpenALAudioBackend() {
    if (&Current() == this) SetCurrent(nullptr);
    Close();
}

// The order matters: a buffer still attached to a source cannot be deleted, nor a context's device
// closed before the context is destroyed. Also cleans up after a half-finished opening, when there
// are no voices yet.
void OpenALAudioBackend::Close() {
    if (context_) {
        for (Voice& v : voices_) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
        for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    voices_.clear();
    buffers_.clear();
    context_ = nullptr;
    if (device_) alcCloseDevice(device_);
    device_ = nullptr;
}

// The reference stays valid while other clips are added, since an unordered_map does not move its
// elements; voices keep pointers to it.
const OpenALAudioBackend::Buffer& OpenALAudioBackend::BufferFor(const eng::AudioClip& clip) {
    const std::vector<int16_t>& pcm = clip.Pcm();
    auto found = buffers_.find(&clip);
    if (found != buffers_.end()) {
        const Buffer& b = found->second;
        if (b.data == pcm.data() && b.size == pcm.size() && b.sampleRate == clip.sampleRate &&
            b.channels == clip.channels)
            return b;
        // The clip was replaced in place: let go of the old samples first.
        for (Voice& v : voices_) {
            ALint attached = 0;
            alGetSourcei(v.source, AL_BUFFER, &attached);
            if (static_cast<ALuint>(attached) == b.buffer) Release(v);
        }
        alDeleteBuffers(1, &found->second.buffer);
        buffers_.erase(found);
    }
    Buffer b{0, pcm.data(), pcm.size(), clip.sampleRate, clip.channels, 0, {}};
    const size_t frames = pcm.size() / static_cast<size_t>(clip.channels);
    // One entry more than the full blocks, so an offset at the very end still has one: 2048 frames
    // give 3 entries, the last 0.
    b.peakFrom.assign(frames / kPeakBlock + 1, 0);
    for (size_t i = pcm.size(); i-- > 0;) {
        const size_t block = i / static_cast<size_t>(clip.channels) / kPeakBlock;
        b.peakFrom[block] = std::max(b.peakFrom[block], std::abs(static_cast<float>(pcm[i])) / 32767.0f);
    }
    // Runs from the back so each entry takes in all later ones: block peaks 0.9, 0.2, 0.5 become
    // 0.9, 0.5, 0.5.
    for (size_t k = b.peakFrom.size() - 1; k-- > 0;) b.peakFrom[k] = std::max(b.peakFrom[k], b.peakFrom[k + 1]);
    b.peak = b.peakFrom.front();
    alGenBuffers(1, &b.buffer);
    alBufferData(b.buffer, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.sampleRate);
    ReportError(("loading clip '" + clip.name + "'").c_str());
    return buffers_.emplace(&clip, b).first->second;
}

float OpenALAudioBackend::PeakToCome(const Voice& voice) const {
    if (!voice.buffer || !Busy(voice)) return 0;
    // A loop comes round to its loudest sample again, so its position does not matter.
    if (voice.loop) return voice.gain * voice.buffer->peak;
    ALint frame = 0;
    alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &frame);
    // Rounds down to the block's start, which can only overstate what is left: frame 3000 reads
    // entry 2, the peak from frame 2048 on.
    const size_t block = std::min(static_cast<size_t>(std::max(frame, 0)) / kPeakBlock, voice.buffer->peakFrom.size() - 1);
    return voice.gain * voice.buffer->peakFrom[block];
}

bool OpenALAudioBackend::Busy(const Voice& voice) const {
    if (voice.id == 0) return false;
    // Checked before the source, which has not begun playing for a voice started during a pause or
    // still waiting for samples.
    if (voice.held || voice.waiting) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Ids only grow, so the smallest is the oldest. With all busy and ids 5 (looping), 7 and 9, voice
// 7 gives way.
OpenALAudioBackend::Voice& OpenALAudioBackend::TakeVoice() {
    for (Voice& v : voices_)
        if (!Busy(v)) return v;
    auto older = [](const Voice& a, const Voice& b) { return a.id < b.id; };
    Voice* oldest = &*std::min_element(voices_.begin(), voices_.end(), older);
    Voice* oldestOnce = nullptr;
    for (Voice& v : voices_)
        if (!v.loop && (!oldestOnce || v.id < oldestOnce->id)) oldestOnce = &v;
    return oldestOnce ? *oldestOnce : *oldest;
}

// Stops first, because OpenAL refuses to change the buffer of a playing source.
void OpenALAudioBackend::Release(Voice& voice) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.id = 0;
    voice.held = false;
    voice.gain = 0;
    voice.loop = false;
    voice.buffer = nullptr;
    voice.waiting.reset();
}

eng::VoiceId OpenALAudioBackend::Play(const eng::PlayRequest& request) {
    if (!IsOpen()) return BuiltInNull().Play(request);
    if (!request.clip) return 0;
    const eng::AudioClip& clip = *request.clip;
    // Turned away before a voice is taken, so a bad clip cuts off no other sound; BufferFor also
    // divides by the channel count.
    if (clip.Frames() == 0 || clip.sampleRate <= 0 || (clip.channels != 1 && clip.channels != 2)) return 0;
    Voice& v = TakeVoice();
    Release(v);
    v.id = nextId_++;
    v.held = paused_;
    v.loop = request.loop;
    clip.Prepare();
    if (clip.Ready())
        Start(v, request);
    else
        v.waiting = request;
    return v.id;
}

void OpenALAudioBackend::Start(Voice& v, const eng::PlayRequest& request) {
    const eng::AudioClip& clip = *request.clip;
    const Buffer& buffer = BufferFor(clip);
    // The limiter: what sounds already leaves this much room under the ceiling.
    float toCome = 0;
    // The voice being started adds nothing here, as Release left its buffer null.
    for (const Voice& other : voices_) toCome += PeakToCome(other);
    const float room = std::max(kCeiling / kMasterGain - toCome, 0.0f);
    // With 0.8 / 0.5 = 1.6 allowed and 0.9 still to come, 0.7 is left: a clip peaking at 1.0 and
    // asked for at volume 1 gets gain 0.7. A silent clip gets 0 instead of a division by zero.
    const float gain = std::min(std::max(request.volume, 0.0f), buffer.peak > 0 ? room / buffer.peak : 0.0f);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer.buffer));
    alSourcef(v.source, AL_PITCH, std::max(request.pitch, 1e-3f));
    alSourcef(v.source, AL_GAIN, gain);
    alSourcei(v.source, AL_LOOPING, request.loop ? AL_TRUE : AL_FALSE);
    // A stereo clip carries its own image; a mono one sits on a half circle in front. (The
    // browser's OpenAL places mono sources alone: stereo ones play as they are.)
#ifndef __EMSCRIPTEN__
    alSourcei(v.source, AL_DIRECT_CHANNELS_SOFT, clip.channels == 2 ? AL_TRUE : AL_FALSE);
#endif
    // Pan 0 gives (0, 0, -1), straight ahead; pan 1 gives (1, 0, 0), fully right; 0.5 is 45
    // degrees between them.
    const float angle = std::clamp(request.pan, -1.0f, 1.0f) * kPanAngle * 3.14159265f / 180.0f;
    alSource3f(v.source, AL_POSITION, std::sin(angle), 0, -std::cos(angle));
    v.gain = gain;
    v.buffer = &buffer;
    if (!v.held) alSourcePlay(v.source);
    ReportError("starting a sound");
}

void OpenALAudioBackend::Update() {
    if (!IsOpen()) return;
    for (Voice& v : voices_)
        if (v.waiting && v.waiting->clip->Ready()) {
            // Copied because the reset destroys the stored request while Start still needs it.
            const eng::PlayRequest request = *v.waiting;
            v.waiting.reset();
            Start(v, request);
        }
}

int OpenALAudioBackend::IndexOf(eng::VoiceId id) const {
    // Free voices carry id 0 and would otherwise match.
    if (id == 0) return -1;
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == id) return static_cast<int>(i);
    return -1;
}

void OpenALAudioBackend::Stop(eng::VoiceId voice) {
    if (!IsOpen()) {
        BuiltInNull().Stop(voice);
        return;
    }
    int i = IndexOf(voice);
    if (i >= 0) Release(voices_[static_cast<size_t>(i)]);
}

bool OpenALAudioBackend::IsPlaying(eng::VoiceId voice) const {
    if (!IsOpen()) return BuiltInNull().IsPlaying(voice);
    int i = IndexOf(voice);
    return i >= 0 && Busy(voices_[static_cast<size_t>(i)]);
}

void OpenALAudioBackend::PauseAll() {
    if (!IsOpen() || paused_) return;
    paused_ = true;
    // Only voices playing or waiting are marked held, so a sound that had already ended is not
    // started again by ResumeAll.
    for (Voice& v : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (v.waiting) v.held = true;
        if (v.id != 0 && state == AL_PLAYING) {
            alSourcePause(v.source);
            v.held = true;
        }
    }
}

void OpenALAudioBackend::ResumeAll() {
    if (!IsOpen() || !paused_) return;
    paused_ = false;
    for (Voice& v : voices_)
        if (v.held) {
            // One still waiting for its samples plays when it starts.
            if (!v.waiting) alSourcePlay(v.source);
            v.held = false;
        }
}
