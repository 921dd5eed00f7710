/*
 * Drives the static sound and vibration calls of the audio controller and checks what the built-in
 * null backend and the vibration history recorded. Settings are written before a call, and
 * stepping the world then lets delayed sounds start and the repeat interval run out.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/audio/Vibration.h"
#include "foundation/save/PrefsSettings.h"

namespace {

using Key = PrefsSettings::Key;

TEST_F(FlowTest, SoundsPlayAtTheVolumeSettingAndNotAtAllAtZero) {
    PrefsSettings::SetFloat(Key::Volume, 0);
    GameAudioController::PlayButtonAudio();
    GameAudioController::PlayBounceSpawn(1);
    GameAudioController::PlayHornShortAudio();
    // The wait outlasts the tenth of a second by which the horn trails its hit sound, so the
    // delayed part is covered too.
    world->Advance(0.2f, kDt);
    EXPECT_TRUE(backend().Played().empty());

    PrefsSettings::SetFloat(Key::Volume, 0.5f);
    GameAudioController::PlayButtonAudio();
    ASSERT_EQ(backend().Played().size(), 1u);
    EXPECT_EQ(backend().Played()[0].clip, GameAudioController::kButtonSound);
    EXPECT_FLOAT_EQ(backend().Played()[0].volume, 0.5f) << "the player's volume is the setting";
}

TEST_F(FlowTest, TheShortHornFollowsTheHitSoundAfterATenthOfASecond) {
    GameAudioController::PlayHornShortAudio();
    EXPECT_EQ(PitchesOf(GameAudioController::kObstacleHitAudioClip).size(), 1u);
    world->Advance(0.09f, kDt);
    EXPECT_TRUE(PitchesOf(GameAudioController::kHornShort).empty());
    world->Advance(0.02f, kDt);
    EXPECT_EQ(PitchesOf(GameAudioController::kHornShort).size(), 1u);
}

TEST_F(FlowTest, RepeatsCloserThanSevenHundredthsAreDropped) {
    GameAudioController::PlayBounceHide(0.8f);
    GameAudioController::PlayBounceSpawn(0.9f); // a kind of its own
    world->Advance(0.06f, kDt);
    GameAudioController::PlayBounceHide(1.0f);
    GameAudioController::VibrateShort();
    GameAudioController::VibrateShort();
    world->Advance(0.02f, kDt);
    // This is 0.08 s after the accepted 0.8 but 0.02 s after the dropped 1.0, so a dropped repeat
    // must not restart the interval.
    GameAudioController::PlayBounceHide(1.1f);
    GameAudioController::VibrateShort();
    EXPECT_EQ(PitchesOf(GameAudioController::kBounceHideAudioClip), (std::vector<float>{0.8f, 1.1f}));
    EXPECT_EQ(PitchesOf(GameAudioController::kBounceSpawnAudioClip), (std::vector<float>{0.9f}));
    EXPECT_EQ(eng::Vibration::History(), std::vector<int>{audio->shortVibration});

    // The accepted vibration is now 0.1 s old, so the next one is recorded.
    world->Advance(0.08f, kDt);
    GameAudioController::VibrateShort();
    PrefsSettings::SetBool(Key::Vibration, false);
    GameAudioController::VibrateLevelFinish();
    EXPECT_EQ(eng::Vibration::History(), (std::vector<int>{audio->shortVibration, audio->shortVibration}));
}

} // namespace
