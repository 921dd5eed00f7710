#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "Pitch.h"
#include "backend/audio/OpenALAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct TempFolder {
    fs::path path;
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// OpenAL reads its configuration once, on its first call, so every test here goes through the
// wave writer and this must run before any device is opened.
const fs::path& WaveFile() {
    static const TempFolder folder{fs::temp_directory_path() / ("curbside_audio_" + std::to_string(getpid()))};
    static const fs::path file = [] {
        fs::create_directories(folder.path);
        fs::path config = folder.path / "alsoft.conf";
        std::ofstream(config) << "[general]\ndrivers = wave\n[wave]\nfile = " << (folder.path / "out.wav").string()
                              << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        return folder.path / "out.wav";
    }();
    return file;
}

eng::AudioClip Tone(float hz, float seconds) {
    eng::AudioClip clip{"tone", std::vector<float>(static_cast<size_t>(seconds * 44100)), 44100};
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = 0.8f * std::sin(2.0f * eng::kPi * hz * static_cast<float>(i) / 44100.0f);
    return clip;
}

// Waits in real time until the voice ends; the seconds it took, or none past the timeout.
std::optional<float> WaitForEnd(const OpenALAudioBackend& audio, eng::VoiceId voice, float timeout = 3) {
    auto start = Clock::now();
    while (audio.IsPlaying(voice)) {
        float elapsed = std::chrono::duration<float>(Clock::now() - start).count();
        if (elapsed > timeout) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::chrono::duration<float>(Clock::now() - start).count();
}

void Sleep(float seconds) { std::this_thread::sleep_for(std::chrono::duration<float>(seconds)); }

struct Recording {
    int rate = 0;
    std::vector<float> samples; // the first channel
};

uint32_t Read32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
uint16_t Read16(const char* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

std::optional<Recording> ReadWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE")) return std::nullopt;
    int channels = 0, bits = 0, tag = 0;
    Recording out;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        size_t size = Read32(&bytes[at + 4]);
        const char* body = &bytes[at + 8];
        if (id == "fmt ") {
            tag = Read16(body);
            channels = Read16(body + 2);
            out.rate = static_cast<int>(Read32(body + 4));
            bits = Read16(body + 14);
            if (tag == 0xFFFE) tag = Read16(body + 24); // extensible: the sub-format's tag
        } else if (id == "data") {
            // A writer that was not closed leaves the size unset: take the rest of the file.
            size_t end = size == 0 || at + 8 + size > bytes.size() ? bytes.size() : at + 8 + size;
            size_t frame = static_cast<size_t>(channels * bits / 8);
            if (frame == 0) return std::nullopt;
            for (const char* p = body; p + frame <= bytes.data() + end; p += frame) {
                if (bits == 16) out.samples.push_back(static_cast<int16_t>(Read16(p)) / 32768.0f);
                else if (bits == 32 && tag == 3) {
                    float f;
                    std::memcpy(&f, p, 4);
                    out.samples.push_back(f);
                } else if (bits == 32) out.samples.push_back(static_cast<float>(static_cast<int32_t>(Read32(p))) / 2147483648.0f);
                else if (bits == 8) out.samples.push_back((static_cast<uint8_t>(*p) - 128) / 128.0f);
                else return std::nullopt;
            }
            return out;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

TEST(OpenALAudio, PlaysAClipAtItsPitch) {
    const fs::path& wav = WaveFile();
    eng::AudioClip tone = Tone(440, 0.6f);
    {
        OpenALAudioBackend audio;
        if (!audio.IsOpen()) GTEST_SKIP() << "OpenAL could not open its wave writer";
        eng::VoiceId voice = audio.Play({&tone, 1, 1.25f, false});
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(audio.IsPlaying(voice));
        std::optional<float> took = WaitForEnd(audio, voice);
        ASSERT_TRUE(took) << "the voice never ended";
        EXPECT_NEAR(*took, 0.48f, 0.15f) << "0.6 s at pitch 1.25";
    } // closing the device finishes the file
    std::optional<Recording> recording = ReadWav(wav);
    ASSERT_TRUE(recording) << "no readable wave file at " << wav;
    const auto& s = recording->samples;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    ASSERT_GT(peak, 0.05f) << "the recording is silent";
    size_t first = 0, last = s.size();
    while (first < s.size() && std::abs(s[first]) < 0.2f * peak) ++first;
    while (last > first && std::abs(s[last - 1]) < 0.2f * peak) --last;
    float seconds = static_cast<float>(last - first) / static_cast<float>(recording->rate);
    EXPECT_NEAR(seconds, 0.48f, 0.03f);
    EXPECT_NEAR(ZeroCrossingFrequency(s, first, last, recording->rate, 0.05f * peak), 550.0f, 8.0f);
}

TEST(OpenALAudio, PausedVoicesWaitAndStoppedOnesEnd) {
    WaveFile();
    OpenALAudioBackend audio;
    if (!audio.IsOpen()) GTEST_SKIP() << "OpenAL could not open its wave writer";
    eng::AudioClip blip = Tone(660, 0.2f);
    eng::VoiceId once = audio.Play({&blip, 1, 1, false});
    eng::VoiceId looping = audio.Play({&blip, 0.5f, 1, true});
    audio.PauseAll();
    eng::VoiceId late = audio.Play({&blip, 1, 1, false});
    Sleep(0.35f);
    EXPECT_TRUE(audio.IsPlaying(once)) << "held, not finished";
    EXPECT_TRUE(audio.IsPlaying(late)) << "started while paused: waits";
    audio.ResumeAll();
    EXPECT_TRUE(WaitForEnd(audio, once, 1));
    EXPECT_TRUE(WaitForEnd(audio, late, 1));
    EXPECT_TRUE(audio.IsPlaying(looping)) << "loops past its length";
    audio.Stop(looping);
    EXPECT_FALSE(audio.IsPlaying(looping));
    EXPECT_FALSE(audio.IsPlaying(0));
}

TEST(OpenALAudio, ABusyPoolGivesUpItsOldestOneShot) {
    WaveFile();
    OpenALAudioBackend audio;
    if (!audio.IsOpen()) GTEST_SKIP() << "OpenAL could not open its wave writer";
    eng::AudioClip hum = Tone(220, 2);
    eng::VoiceId music = audio.Play({&hum, 0.1f, 1, true});
    std::vector<eng::VoiceId> shots;
    for (int i = 1; i < OpenALAudioBackend::kSources; ++i) shots.push_back(audio.Play({&hum, 0.01f, 1, false}));
    for (eng::VoiceId v : shots) ASSERT_TRUE(audio.IsPlaying(v));
    eng::VoiceId extra = audio.Play({&hum, 0.01f, 1, false});
    EXPECT_TRUE(audio.IsPlaying(extra));
    EXPECT_FALSE(audio.IsPlaying(shots.front())) << "the oldest one-shot gave way";
    EXPECT_TRUE(audio.IsPlaying(shots[1]));
    EXPECT_TRUE(audio.IsPlaying(music)) << "the loop, though older, keeps playing";
}

TEST(OpenALAudio, WithoutADeviceTheGameRunsSilent) {
    WaveFile();
    eng::World world;
    OpenALAudioBackend audio("No Such Device");
    EXPECT_FALSE(audio.IsOpen());
    eng::AudioClip blip = Tone(660, 0.5f);
    eng::VoiceId voice = audio.Play({&blip, 1, 1, false});
    audio.Play({&blip, 1, 2, false});
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(audio.IsPlaying(voice));
    world.Advance(0.6f);
    EXPECT_FALSE(audio.IsPlaying(voice)) << "the null backend keeps game time";
    EXPECT_EQ(eng::AudioBackend::BuiltInNull().Played().size(), 2u);
    int warnings = 0;
    for (const eng::LogLine& line : eng::Log::Lines())
        warnings += line.message.find("No audio device: the game runs silent") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "said once, not on every sound";
}

} // namespace
