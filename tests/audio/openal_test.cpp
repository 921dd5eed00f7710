/*
 * Plays made-up tones through OpenALAudioBackend and checks them twice: live, by polling voices
 * against the steady clock, and afterwards in the wave file the device wrote. Each test calls
 * WaveFile() before it constructs a backend, and the tests that read the recording do so only once
 * an inner scope has destroyed that backend. Where OpenAL cannot open its wave writer a test skips
 * itself; the last one asks for a missing device on purpose and runs on game time instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>

#include "Pitch.h"
#include "tests/audio/WaveRecording.h"
#include "backend/audio/OpenALAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using wave_recording::ReadWav;
using wave_recording::Recording;
using wave_recording::WaveFile;

// The sample count is the length times 44100, cut to a whole number: 0.2 s gives 8820 samples. The
// sine peaks at 0.8 of full scale.
eng::AudioClip Tone(float hz, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.8f * std::sin(2.0f * eng::kPi * hz * static_cast<float>(i) / 44100.0f);
    return eng::AudioClip{"tone", samples, 44100};
}

// Waits in real time until the voice ends; the seconds it took, or none past the timeout.
std::optional<float> WaitForEnd(const OpenALAudioBackend& audio, eng::VoiceId voice, float timeout = 3) {
    auto start = Clock::now();
    // Polling every 5 ms makes the result slightly late, so callers compare it with a wide
    // tolerance.
    while (audio.IsPlaying(voice)) {
        float elapsed = std::chrono::duration<float>(Clock::now() - start).count();
        if (elapsed > timeout) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::chrono::duration<float>(Clock::now() - start).count();
}

void Sleep(float seconds) { std::this_thread::sleep_for(std::chrono::duration<float>(seconds)); }

TEST(OpenALAudio, PlaysAClipAtItsPitch) {
    const fs::path& wav = WaveFile();
    // Declared outside the backend's scope because Play is handed the clip's address: the clip
    // outlives every voice that uses it.
    eng::AudioClip tone = Tone(440, 0.6f);
    {
        OpenALAudioBackend audio;
        if (!audio.IsOpen()) GTEST_SKIP() << "OpenAL could not open its wave writer";
        eng::VoiceId voice = audio.Play({&tone, 1, 1.25f, false});
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(audio.IsPlaying(voice));
        std::optional<float> took = WaitForEnd(audio, voice);
        ASSERT_TRUE(took) << "the voice never ended";
        // Pitch shortens the sound: 0.6 / 1.25 = 0.48 s. This wall-clock check allows 0.15 s for
        // scheduling and polling; the one on the recording below allows only 0.03 s.
        EXPECT_NEAR(*took, 0.48f, 0.15f) << "0.6 s at pitch 1.25";
    } // closing the device finishes the file
    std::optional<Recording> recording = ReadWav(wav);
    ASSERT_TRUE(recording) << "no readable wave file at " << wav;
    const std::vector<float> s = recording->Channel(0);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    ASSERT_GT(peak, 0.05f) << "the recording is silent";
    // Trims the silence around the tone to the half-open range [first, last). The threshold is a
    // fifth of the measured peak, not a fixed level, so it holds at whatever gain the mix applied.
    size_t first = 0, last = s.size();
    while (first < s.size() && std::abs(s[first]) < 0.2f * peak) ++first;
    while (last > first && std::abs(s[last - 1]) < 0.2f * peak) --last;
    float seconds = static_cast<float>(last - first) / static_cast<float>(recording->rate);
    EXPECT_NEAR(seconds, 0.48f, 0.03f);
    // Pitch raises the frequency by the same factor: 440 * 1.25 = 550 Hz.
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
    // Longer than the 0.2 s clip, so a voice that ran on through the pause would have ended by
    // now.
    Sleep(0.35f);
    EXPECT_TRUE(audio.IsPlaying(once)) << "held, not finished";
    EXPECT_TRUE(audio.IsPlaying(late)) << "started while paused: waits";
    audio.ResumeAll();
    EXPECT_TRUE(WaitForEnd(audio, once, 1));
    EXPECT_TRUE(WaitForEnd(audio, late, 1));
    // Both one-shots of the same clip have ended by now, so only looping can keep this voice
    // alive.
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
    // Counts from 1 because the looping voice already holds a source; together they fill the pool
    // exactly. The hum lasts 2 s so that no shot ends by itself and frees a source before the
    // extra play.
    for (int i = 1; i < OpenALAudioBackend::kSources; ++i) shots.push_back(audio.Play({&hum, 0.01f, 1, false}));
    for (eng::VoiceId v : shots) ASSERT_TRUE(audio.IsPlaying(v));
    eng::VoiceId extra = audio.Play({&hum, 0.01f, 1, false});
    EXPECT_TRUE(audio.IsPlaying(extra));
    EXPECT_FALSE(audio.IsPlaying(shots.front())) << "the oldest one-shot gave way";
    EXPECT_TRUE(audio.IsPlaying(shots[1]));
    EXPECT_TRUE(audio.IsPlaying(music)) << "the loop, though older, keeps playing";
}

// A clip whose samples are not made is made on a worker thread: the play returns at once, the
// voice counts as playing while it waits and sounds from the Update after the samples are made;
// a voice stopped while it waits never sounds.
TEST(OpenALAudio, AClipNotMadeYetIsMadeOnAWorkerAndPlaysOnceMade) {
    const fs::path& wav = WaveFile();
    std::promise<void> go;
    // Shared, since a plain future cannot be copied into the lambda's capture.
    std::shared_future<void> released = go.get_future().share();
    std::promise<std::thread::id> madeOn;
    std::future<std::thread::id> maker = madeOn.get_future();
    constexpr size_t frames = 8820; // 0.2 s
    eng::AudioClip late("late", 44100, 1, frames, [&madeOn, released] {
        // A promise takes one value, so a second run of this maker would throw.
        madeOn.set_value(std::this_thread::get_id());
        // Holds the samples back until the test releases them. The limit keeps the worker from
        // waiting forever if an assertion ends the test early.
        released.wait_for(std::chrono::seconds(5));
        std::vector<float> samples(frames);
        for (size_t i = 0; i < frames; ++i) samples[i] = 0.8f * std::sin(2.0f * eng::kPi * 440 * static_cast<float>(i) / 44100.0f);
        return samples;
    });
    eng::AudioClip never("never", 44100, 1, frames, [] { return std::vector<float>(8820, 0.9f); });
    {
        OpenALAudioBackend audio;
        if (!audio.IsOpen()) GTEST_SKIP() << "OpenAL could not open its wave writer";
        const auto before = Clock::now();
        eng::VoiceId voice = audio.Play({&late, 1, 1, false});
        // The maker blocks for up to 5 s until released, so a play that made the samples itself
        // would overrun this limit.
        EXPECT_LT(std::chrono::duration<float>(Clock::now() - before).count(), 1.0f) << "the play waited for the samples";
        ASSERT_NE(voice, 0u);
        ASSERT_EQ(maker.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_NE(maker.get(), std::this_thread::get_id()) << "made on the main thread";
        // An Update while the samples are still held back must neither drop the voice nor count it
        // as ended.
        audio.Update();
        EXPECT_FALSE(late.Ready());
        EXPECT_TRUE(audio.IsPlaying(voice)) << "waiting for its samples counts as playing";
        EXPECT_EQ(late.Frames(), frames) << "its length is known before it is made";

        eng::VoiceId stopped = audio.Play({&never, 1, 1, false});
        audio.Stop(stopped);
        EXPECT_FALSE(audio.IsPlaying(stopped));

        go.set_value();
        // Release only lets the maker go on; the clip becomes ready a little later, so this polls,
        // with a deadline against a hang.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!late.Ready() && Clock::now() < deadline) Sleep(0.005f);
        ASSERT_TRUE(late.Ready());
        // This Update starts the waiting voice; WaitForEnd only polls and calls no Update itself.
        audio.Update();
        EXPECT_TRUE(audio.IsPlaying(voice));
        std::optional<float> took = WaitForEnd(audio, voice);
        ASSERT_TRUE(took) << "the voice never ended";
        EXPECT_NEAR(*took, 0.2f, 0.1f);
        EXPECT_EQ(late.Pcm().size(), frames);
    }
    std::optional<Recording> recording = ReadWav(wav);
    ASSERT_TRUE(recording);
    float peak = 0;
    for (float v : recording->Channel(0)) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.05f) << "the clip sounded once made";
    // The limit lies between the two clips for a gain such as 0.7: the 0.8 tone would peak at
    // 0.56, the stopped clip at 0.63.
    EXPECT_LT(peak, 0.6f) << "the stopped clip (0.9 full) did not sound";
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
    // Game time, not real time: 0.6 s passes the end of the 0.5 s clip without any sleeping.
    world.Advance(0.6f);
    EXPECT_FALSE(audio.IsPlaying(voice)) << "the null backend keeps game time";
    EXPECT_EQ(eng::AudioBackend::BuiltInNull().Played().size(), 2u);
    int warnings = 0;
    // Each matching line adds one, so the two plays above must leave a single warning between
    // them.
    for (const eng::LogLine& line : eng::Log::Lines())
        warnings += line.message.find("No audio device: the game runs silent") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "said once, not on every sound";
}

} // namespace
