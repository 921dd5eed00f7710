/*
 * Plays silent clips through an AudioSource and reads back what the null backend recorded, with
 * world time advanced by hand in place of real playback. The backend and the vibration history are
 * shared between worlds, and constructing a World empties both, which keeps one test's sounds out
 * of the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Vibration.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// 22050 samples at 44100 per second last 0.5 s.
AudioClip HalfSecondClip(const char* name) { return AudioClip{name, std::vector<float>(22050, 0.0f), 44100}; }

class AudioTest : public ::testing::Test {
protected:
    // Declared before source, whose GameObject needs a living world to be created in.
    World world;
    NullAudioBackend& backend = AudioBackend::BuiltInNull();
    AudioSource* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
};

TEST_F(AudioTest, PlaysAreRecordedWithVolumeAndPitch) {
    AudioClip click = HalfSecondClip("click");
    source->volume = 0.5f;
    source->pitch = 1.25f;
    source->PlayOneShot(&click, 0.5f);
    source->clip = &click;
    source->Play();
    ASSERT_EQ(backend.Played().size(), 2u);
    EXPECT_EQ(backend.Played()[0].clip, "click");
    EXPECT_FLOAT_EQ(backend.Played()[0].volume, 0.25f) << "a one-shot scales the source volume";
    EXPECT_FLOAT_EQ(backend.Played()[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(backend.Played()[1].pitch, 1.25f);
}

TEST_F(AudioTest, ASoundPlaysForItsLengthOverItsPitchUnlessLooping) {
    AudioClip click = HalfSecondClip("click");
    source->clip = &click;
    source->pitch = 2;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 0.5 s at pitch 2 lasts 0.25 s: 0.2 s is still inside it, 0.3 s is past it.
    world.Advance(0.2f);
    EXPECT_TRUE(source->IsPlaying());
    world.Advance(0.1f);
    EXPECT_FALSE(source->IsPlaying()) << "half a second at double speed";

    source->loop = true;
    source->Play();
    world.Advance(5);
    EXPECT_TRUE(source->IsPlaying());
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "deactivating stops the source";
}

TEST_F(AudioTest, AFreshWorldStartsWithNothingRecorded) {
    AudioClip click = HalfSecondClip("click");
    source->PlayOneShot(&click);
    Vibration::Vibrate(15);
    EXPECT_EQ(Vibration::History(), std::vector<int>{15});
    // The first world is still alive here, so it is the construction that clears the records.
    World next;
    EXPECT_TRUE(backend.Played().empty());
    EXPECT_TRUE(Vibration::History().empty());
}

} // namespace
