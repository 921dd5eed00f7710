#pragma once
// The game's sounds and vibrations, called without a reference. The one scene object carries the
// audio source the sounds play on; clips are looked up by name under "Sounds/" when it is made,
// and a clip that is not there is reported then and stays silent. When it is made it also starts
// one of its background music clips, picked at random, looping on a source of its own.
// Every sound, the music too, is silent while the Volume setting is 0; vibrations follow the
// Vibration setting. A sound given the world position of its source (a car, the grandma) is
// panned to where that point shows on the screen: left of the screen on the left.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/StaticState.h"

class GameAudioController : public eng::Component {
public:
    static inline GameAudioController* instance = nullptr;

    // Clip paths of the sound set.
    static constexpr const char* kButtonSound = "Sounds/buttonSound";
    static constexpr const char* kFinishAudioClip = "Sounds/finishAudioClip";
    static constexpr const char* kObstacleHitAudioClip = "Sounds/obstacleHitAudioClip";
    static constexpr const char* kDrivingAwayAudioClip = "Sounds/drivingAwayAudioClip";
    static constexpr const char* kFinalCoinCollectClip = "Sounds/finalCoinCollectClip";
    static constexpr const char* kBounceSpawnAudioClip = "Sounds/bounceSpawnAudioClip";
    static constexpr const char* kBounceHideAudioClip = "Sounds/bounceHideAudioClip";
    static constexpr const char* kHornShort = "Sounds/hornShort";
    static constexpr const char* kHornLong = "Sounds/hornLong";
    static constexpr const char* kGrandmahurt = "Sounds/grandmahurt";
    static constexpr const char* kWinJingle = "Sounds/winJingle";

    // Requests of one kind closer together than this are dropped, so fast series sound as clicks.
    static constexpr float kMinRepeatInterval = 0.07f;
    // The horn follows its trigger by this much.
    static constexpr float kHornDelay = 0.1f;
    // How far to the sides a sound at the screen's edge is panned (1 would be all one side).
    static constexpr float kPanWidth = 0.8f;

    int shortVibration = 30;  // milliseconds
    int longVibration = 400;  // milliseconds
    // Clip paths of the background music to pick from; authored before the object wakes.
    std::vector<std::string> backgroundMusic;

    void Awake() override;
    void Start() override;
    // The music follows the Volume setting, which the settings screen may change at any time.
    void Update() override;
    void OnDestroy() override;

    static bool SoundEnabled();
    static bool VibrationEnabled();

    // `source`: the world position of what makes the sound, for its pan; none plays it centred.
    using Source = std::optional<eng::Vec3>;

    static void PlayButtonAudio();
    static void PlayFinishAudio(Source source = {});
    static void PlayObstacleHitAudio(Source source = {});
    static void PlayDrivingAwayAudio(Source source = {});
    static void PlayGrandmaHurt(Source source = {});
    static void PlayFinalCoinCollect(float pitch);
    static void PlayBounceSpawn(float pitch, Source source = {});
    static void PlayBounceHide(float pitch, Source source = {});
    static void PlayHornShortAudio(Source source = {});
    static void PlayHornLongAudio(Source source = {});
    // The fanfare of the win screen.
    static void PlayWinJingle();
    // -1 .. 1 across the screen for a world point, scaled by kPanWidth; 0 without a game camera.
    static float PanAt(const eng::Vec3& world);
    static void VibrateShort();
    static void VibrateLevelFinish();

    static void ResetStatics();
    // In the header, so every program that uses the class registers it, from a static library too.
    static inline eng::StaticReset resetStatics_{&ResetStatics};

private:
    struct Sounds {
        eng::AudioClip* buttonSound = nullptr;
        eng::AudioClip* finishAudioClip = nullptr;
        eng::AudioClip* obstacleHitAudioClip = nullptr;
        eng::AudioClip* drivingAwayAudioClip = nullptr;
        eng::AudioClip* finalCoinCollectClip = nullptr;
        eng::AudioClip* bounceSpawnAudioClip = nullptr;
        eng::AudioClip* bounceHideAudioClip = nullptr;
        eng::AudioClip* hornShort = nullptr;
        eng::AudioClip* hornLong = nullptr;
        eng::AudioClip* grandmahurt = nullptr;
        eng::AudioClip* winJingle = nullptr;
    };
    static constexpr float kNever = -std::numeric_limits<float>::infinity();

    // The audio source plays at the Volume setting, which the settings screen may change at any time.
    void ApplyVolume();
    static void Play(eng::AudioClip* Sounds::*clip, float pitch = 1, Source source = {});
    // Plays unless the last play of this kind was less than kMinRepeatInterval ago.
    static void PlayThrottled(eng::AudioClip* Sounds::*clip, float pitch, float& lastPlayed, Source source = {});
    static void PlayLater(eng::AudioClip* Sounds::*clip, float delay, Source source = {});

    // Starts the music at the current Volume setting, or stops it at 0.
    void ApplyMusicVolume();

    eng::AudioSource* audioSource_ = nullptr;
    eng::AudioSource* musicSource_ = nullptr;
    float musicVolume_ = -1; // the Volume setting the music last started at
    Sounds sounds_;

    static inline float lastFinalCoinCollect = kNever;
    static inline float lastBounceSpawn = kNever;
    static inline float lastBounceHide = kNever;
    static inline float lastShortVibration = kNever;
};
