/*
 * Checks the synthesised sounds against a table of their designed lengths, and the conversion of
 * their samples to 16 bits. Sample-level tests look at range, pitch and the loop seam; the last
 * test goes through resource loading and compares the result with direct synthesis. The message
 * log is shared, so a check for a report depends on what was logged or cleared before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Pitch.h"
#include "content/audio/AudioContent.h"
#include "content/audio/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace {

// The loop flag also stands for music: the tests expect a looping clip to be stereo and to load
// from the music path, and any other to be mono and to fade out.
struct Designed {
    const char* name;
    float seconds;
    bool loop;
};

const Designed kClips[] = {
    {"buttonSound", 0.08f, false},          {"finishAudioClip", 1.5f, false},    {"obstacleHitAudioClip", 0.3f, false},
    {"drivingAwayAudioClip", 0.8f, false},  {"finalCoinCollectClip", 0.6f, false}, {"bounceSpawnAudioClip", 0.15f, false},
    {"bounceHideAudioClip", 0.15f, false},  {"hornShort", 0.3f, false},          {"hornLong", 0.8f, false},
    {"grandmahurt", 0.35f, false},          {"winJingle", 1.2f, false},
    {"backgroundMusic1", 16.0f, true},      {"backgroundMusic2", 16.0f, true},
};

float Peak(const eng::AudioClip& clip) {
    float peak = 0;
    for (size_t i = 0; i < clip.pcm.size(); ++i) peak = std::max(peak, std::abs(clip.Sample(i)));
    return peak;
}

TEST(AudioClips, EveryClipHasItsLengthAndStaysInRange) {
    // With the counts compared, a clip added to the content without a row in the table fails here
    // rather than going untested.
    size_t listed = SoundEffectClipNames().size() + BackgroundMusicClipNames().size();
    EXPECT_EQ(listed, std::size(kClips));
    for (const Designed& d : kClips) {
        SCOPED_TRACE(d.name);
        const eng::AudioClip* clip = SynthesisedAudioClip(d.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(eng::Log::Contains("sound '" + std::string(d.name) + "' clips: samples outside -1..1 were cut to full scale")) << "every sample within -1..1";
        EXPECT_EQ(clip->name, d.name);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_EQ(clip->channels, d.loop ? 2 : 1) << "the music is stereo, the effects mono";
        // Counted in frames, not samples: buttonSound has 0.08 * 44100 = 3528, and a 16-second
        // tune has 705600 frames of two samples each.
        EXPECT_EQ(clip->Frames(), static_cast<size_t>(std::lround(d.seconds * 44100.0f)));
        EXPECT_GT(Peak(*clip), 0.5f) << "audible";
        if (!d.loop) {
            EXPECT_LT(std::abs(clip->Sample(clip->pcm.size() - 1)), 0.01f) << "fades out instead of clicking";
            EXPECT_LT(std::abs(clip->Sample(0)), 0.05f);
        }
    }
}

// Kept as 16-bit: rounded to the nearest step, and whatever lies outside -1..1 is clipped and
// reported, a not-a-number included (a synthesis fault must not become undefined behaviour).
TEST(AudioClips, SamplesBecomeSixteenBitAndClippingIsReported) {
    struct Case {
        std::vector<float> samples;
        std::vector<int16_t> pcm;
        bool reported;
    };
    // The scale is 32767 on both sides: 0.5 gives 16383.5, rounded to 16384, -0.25 gives -8191.75,
    // rounded to -8192, and -1 ends at -32767, not -32768.
    const Case cases[] = {
        {{0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 1.0f / 32767.0f}, {0, 32767, -32767, 16384, -8192, 1}, false},
        {{1.5f, -3.0f, 0.0f}, {32767, -32767, 0}, true},
        {{std::nanf("")}, {-32767}, true},
        {{}, {}, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or the report from the not-a-number case would still be found by
        // the empty one after it.
        eng::Log::Clear();
        EXPECT_EQ(eng::ToPcm16(c.samples, "probe"), c.pcm);
        EXPECT_EQ(eng::Log::Contains("sound 'probe' clips: samples outside -1..1 were cut to full scale"), c.reported);
    }
}

TEST(AudioClips, SynthesisRepeatsExactly) {
    EXPECT_EQ(MakeDrivingAwaySound(), MakeDrivingAwaySound());
    EXPECT_EQ(MakeGrandmaHurtSound(), MakeGrandmaHurtSound());
    EXPECT_EQ(eng::ToPcm16(MakeMusicSunnyLot(), "music"), SynthesisedAudioClip("backgroundMusic1")->pcm);
    EXPECT_NE(MakeMusicSunnyLot(), MakeMusicSeaBreeze());
}

TEST(AudioClips, PopsRiseAndFall) {
    for (bool rising : {true, false}) {
        std::vector<float> pop = MakePopSound(rising);
        // After the opening click, while the tone is still loud.
        auto at = [](float seconds) { return static_cast<size_t>(seconds * 44100); };
        // Compares two windows of the same pop, about samples 529 to 1764 and 1764 to 3307; the
        // threshold is a tenth of the default, so weaker swings count as well.
        float early = ZeroCrossingFrequency(pop, at(0.012f), at(0.04f), 44100, 0.001f);
        float late = ZeroCrossingFrequency(pop, at(0.04f), at(0.075f), 44100, 0.001f);
        EXPECT_EQ(late > early, rising) << early << " Hz then " << late << " Hz";
    }
}

// Each channel on its own, played round the loop: across the seam it neither jumps nor falls
// silent (the first tunes stopped every note just before the beat, and for 40 ms at the end of
// every fourth bar).
TEST(AudioClips, MusicLoopsWithoutAJumpOrAGap) {
    for (const std::string& name : BackgroundMusicClipNames()) {
        const eng::AudioClip& clip = *SynthesisedAudioClip(name);
        for (int channel = 0; channel < clip.channels; ++channel) {
            SCOPED_TRACE(name + " channel " + std::to_string(channel));
            std::vector<float> s;
            for (size_t i = 0; i < clip.Frames(); ++i) s.push_back(clip.Sample(i * 2 + static_cast<size_t>(channel)));
            float steepest = 0;
            for (size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), steepest) << "the seam is no steeper than the music itself";
            size_t quiet = 0, longest = 0;
            // Runs 4410 samples past the end and wraps round, so a silence that spans the seam is
            // measured as one run.
            for (size_t i = 0; i < s.size() + 44100 / 10; ++i) {
                quiet = std::abs(s[i % s.size()]) < 1e-3f ? quiet + 1 : 0;
                longest = std::max(longest, quiet);
            }
            // 44100 / 200 is 220 in whole numbers, so 219 quiet samples in a row still pass.
            EXPECT_LT(longest, 44100u / 200) << "quiet for 5 ms or more";
        }
    }
}

TEST(AudioClips, EffectsRegisterUnderSoundsAndMusicUnderMusic) {
    eng::World world;
    RegisterAudioContent();
    for (const Designed& d : kClips) {
        SCOPED_TRACE(d.name);
        const std::string path = (d.loop ? MusicClipPath(d.name) : "Sounds/" + std::string(d.name));
        eng::AudioClip* clip = eng::Resources::Load<eng::AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, path) << "a registered clip goes by its path";
        // Loading synthesises nothing, yet the clip knows how long it plays.
        EXPECT_TRUE(clip->pcm.empty());
        EXPECT_FLOAT_EQ(clip->Length(), d.seconds);
        EXPECT_EQ(clip->Pcm(), SynthesisedAudioClip(d.name)->pcm);
        // Asked again after Pcm(), so the length must hold both before and after the samples are
        // made.
        EXPECT_FLOAT_EQ(clip->Length(), d.seconds);
    }
    EXPECT_EQ(SynthesisedAudioClip("kazoo"), nullptr);
    EXPECT_TRUE(eng::Log::Contains("no sound is made under the name 'kazoo'"));
}

} // namespace
