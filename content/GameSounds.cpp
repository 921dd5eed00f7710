/*
 * Synthesises the sound effects in code instead of reading audio files. A table gives each
 * GameAudioController path a pitch and a length; MakeTone turns each row into a decaying sine
 * clip, which is registered under that same path.
 */
#include "content/GameSounds.h"

#include <cmath>
#include <numbers>

#include "engine/resources/Resources.h"
#include "game/GameAudioController.h"

namespace {

struct Tone {
    const char* path;
    float frequency; // Hz
    float seconds;
};

constexpr int kSampleRate = 44100;

// A sine that dies away over its length: short enough to read as a click or a beep.
eng::AudioClip MakeTone(const Tone& tone) {
    eng::AudioClip clip;
    clip.name = tone.path;
    clip.sampleRate = kSampleRate;
    // The fraction of a sample is dropped: 0.5 s at 44100 Hz gives 22050 samples.
    const int count = static_cast<int>(tone.seconds * kSampleRate);
    clip.samples.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Dividing by the length makes every tone fade alike, from 1 to about e^-4 (0.018) at its
        // last sample, so long and short clips both end close to silence rather than cut off.
        const float envelope = std::exp(-4.0f * t / tone.seconds);
        clip.samples[static_cast<size_t>(i)] = 0.5f * envelope * std::sin(2 * std::numbers::pi_v<float> * tone.frequency * t);
    }
    return clip;
}

} // namespace

void RegisterGameSoundsContent() {
    // Both horns share 420 Hz and differ only in length.
    const Tone tones[] = {
        {GameAudioController::kButtonSound, 880, 0.08f},
        {GameAudioController::kFinishAudioClip, 660, 0.3f},
        {GameAudioController::kObstacleHitAudioClip, 180, 0.12f},
        {GameAudioController::kDrivingAwayAudioClip, 110, 0.5f},
        {GameAudioController::kFinalCoinCollectClip, 1320, 0.15f},
        {GameAudioController::kBounceSpawnAudioClip, 520, 0.06f},
        {GameAudioController::kBounceHideAudioClip, 390, 0.06f},
        {GameAudioController::kHornShort, 420, 0.2f},
        {GameAudioController::kHornLong, 420, 0.6f},
        {GameAudioController::kGrandmahurt, 300, 0.3f},
    };
    for (const Tone& tone : tones) eng::Resources::RegisterAudioClip(tone.path, MakeTone(tone));
}
