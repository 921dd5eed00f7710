/*
 * Plays the game's effects, music and vibrations through static calls that reach the one live
 * instance. Effect requests end in Play, directly, through a throttle or after a delay, and Play
 * sets volume, pitch and pan on one shared source. Music has its own source, which Update keeps in
 * line with the Volume setting. Without an instance, or with the matching setting off, a request
 * does nothing.
 */
#include "game/GameAudioController.h"

#include <algorithm>

#include "engine/audio/Vibration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "foundation/save/PrefsSettings.h"
#include "game/CameraController.h"

void GameAudioController::ResetStatics() {
    instance = nullptr;
    // Minus infinity makes the elapsed time infinite, so the first request of each kind always
    // passes the throttle.
    lastFinalCoinCollect = lastBounceSpawn = lastBounceHide = lastShortVibration = kNever;
}

void GameAudioController::Awake() {
    instance = this;
    audioSource_ = GetGameObject()->GetComponent<eng::AudioSource>();
    if (!audioSource_) audioSource_ = GetGameObject()->AddComponent<eng::AudioSource>();
    sounds_.buttonSound = eng::Resources::Load<eng::AudioClip>(kButtonSound);
    sounds_.finishAudioClip = eng::Resources::Load<eng::AudioClip>(kFinishAudioClip);
    sounds_.obstacleHitAudioClip = eng::Resources::Load<eng::AudioClip>(kObstacleHitAudioClip);
    sounds_.drivingAwayAudioClip = eng::Resources::Load<eng::AudioClip>(kDrivingAwayAudioClip);
    sounds_.finalCoinCollectClip = eng::Resources::Load<eng::AudioClip>(kFinalCoinCollectClip);
    sounds_.bounceSpawnAudioClip = eng::Resources::Load<eng::AudioClip>(kBounceSpawnAudioClip);
    sounds_.bounceHideAudioClip = eng::Resources::Load<eng::AudioClip>(kBounceHideAudioClip);
    sounds_.hornShort = eng::Resources::Load<eng::AudioClip>(kHornShort);
    sounds_.hornLong = eng::Resources::Load<eng::AudioClip>(kHornLong);
    sounds_.grandmahurt = eng::Resources::Load<eng::AudioClip>(kGrandmahurt);
    sounds_.winJingle = eng::Resources::Load<eng::AudioClip>(kWinJingle);

    // With no music listed musicSource_ stays null, and ApplyMusicVolume returns at once on each
    // frame.
    if (backgroundMusic.empty()) return;
    // The separate source keeps the pitch and pan that Play sets for effects away from the music
    // loop.
    eng::GameObject* music = eng::GameObject::Create("BackgroundMusic", GetGameObject());
    musicSource_ = music->AddComponent<eng::AudioSource>();
    musicSource_->loop = true;
    // The upper bound is exclusive: three clips give an index from 0 to 2.
    const int pick = eng::Random::Range(0, static_cast<int>(backgroundMusic.size()));
    musicSource_->clip = eng::Resources::Load<eng::AudioClip>(backgroundMusic[static_cast<size_t>(pick)]);
    ApplyMusicVolume();
}

void GameAudioController::Start() { ApplyVolume(); }

void GameAudioController::Update() { ApplyMusicVolume(); }

void GameAudioController::ApplyMusicVolume() {
    if (!musicSource_) return;
    const float volume = PrefsSettings::GetFloat(PrefsSettings::Key::Volume);
    // Called every frame, so an unchanged setting must leave here or the loop would restart each
    // time. The initial -1 matches no volume from 0 up, which lets the first call through.
    if (volume == musicVolume_) return;
    musicVolume_ = volume;
    musicSource_->volume = volume;
    // A playing voice keeps the volume it started with: the loop starts again at the new one.
    if (volume == 0)
        musicSource_->Stop();
    else
        musicSource_->Play();
}

void GameAudioController::ApplyVolume() { audioSource_->volume = PrefsSettings::GetFloat(PrefsSettings::Key::Volume); }

void GameAudioController::OnDestroy() {
    // An object that is no longer the current instance must not clear its successor's pointer.
    if (instance == this) instance = nullptr;
}

bool GameAudioController::SoundEnabled() { return PrefsSettings::GetFloat(PrefsSettings::Key::Volume) != 0; }

bool GameAudioController::VibrationEnabled() { return PrefsSettings::GetBool(PrefsSettings::Key::Vibration); }

float GameAudioController::PanAt(const eng::Vec3& world) {
    eng::Camera* camera = CameraController::MainCamera;
    if (!camera || eng::Screen::width <= 0) return 0;
    // On a screen 1000 wide, x = 750 becomes 0.75, then 0.5 after the shift to -1..1, and pans at
    // 0.4. A point off the screen at 1200 gives 1.4, is clamped to 1 and pans at 0.8.
    const float x = camera->WorldToScreenPoint(world).x / static_cast<float>(eng::Screen::width);
    return std::clamp(x * 2 - 1, -1.0f, 1.0f) * kPanWidth;
}

void GameAudioController::Play(eng::AudioClip* Sounds::*clip, float pitch, Source source) {
    if (!instance || !SoundEnabled()) return;
    eng::AudioClip* sound = instance->sounds_.*clip;
    if (!sound) return;
    // The source is shared, so volume, pitch and pan are all set on each play. Without that a
    // centred sound would keep the pan of the one before it.
    instance->ApplyVolume();
    instance->audioSource_->pitch = pitch;
    instance->audioSource_->panStereo = source ? PanAt(*source) : 0;
    instance->audioSource_->PlayOneShot(sound, 1);
}

void GameAudioController::PlayThrottled(eng::AudioClip* Sounds::*clip, float pitch, float& lastPlayed,
                                        Source source) {
    if (!instance || !SoundEnabled()) return;
    // A dropped request leaves lastPlayed alone. With requests at 1.00, 1.05 and 1.08 seconds the
    // second is dropped and the third plays, being 0.08 after the first.
    if (eng::Time::time - lastPlayed < kMinRepeatInterval) return;
    lastPlayed = eng::Time::time;
    Play(clip, pitch, source);
}

void GameAudioController::PlayLater(eng::AudioClip* Sounds::*clip, float delay, Source source) {
    if (!instance || !SoundEnabled()) return;
    // The clip and position are captured by value, so the pan uses the place where the source was
    // at the request. Play tests the setting again when the delay ends, so muting in between
    // silences the sound.
    eng::Tweens::DelayedCall(delay, [clip, source] { Play(clip, 1, source); }, instance);
}

void GameAudioController::PlayButtonAudio() { Play(&Sounds::buttonSound); }
void GameAudioController::PlayFinishAudio(Source source) { Play(&Sounds::finishAudioClip, 1, source); }
void GameAudioController::PlayObstacleHitAudio(Source source) { Play(&Sounds::obstacleHitAudioClip, 1, source); }
void GameAudioController::PlayDrivingAwayAudio(Source source) { Play(&Sounds::drivingAwayAudioClip, 1, source); }
void GameAudioController::PlayGrandmaHurt(Source source) { Play(&Sounds::grandmahurt, 1, source); }
void GameAudioController::PlayWinJingle() { Play(&Sounds::winJingle); }

void GameAudioController::PlayFinalCoinCollect(float pitch) {
    // Each of these three kinds passes its own timestamp, so a spawn sound can't suppress a hide
    // sound.
    PlayThrottled(&Sounds::finalCoinCollectClip, pitch, lastFinalCoinCollect);
}
void GameAudioController::PlayBounceSpawn(float pitch, Source source) {
    PlayThrottled(&Sounds::bounceSpawnAudioClip, pitch, lastBounceSpawn, source);
}
void GameAudioController::PlayBounceHide(float pitch, Source source) {
    PlayThrottled(&Sounds::bounceHideAudioClip, pitch, lastBounceHide, source);
}

void GameAudioController::PlayHornShortAudio(Source source) {
    // The hit sounds at once and the horn 0.1 seconds later, both panned from the same position.
    PlayObstacleHitAudio(source);
    PlayLater(&Sounds::hornShort, kHornDelay, source);
}
void GameAudioController::PlayHornLongAudio(Source source) { PlayLater(&Sounds::hornLong, kHornDelay, source); }

void GameAudioController::VibrateShort() {
    if (!instance || !VibrationEnabled()) return;
    if (eng::Time::time - lastShortVibration < kMinRepeatInterval) return;
    lastShortVibration = eng::Time::time;
    eng::Vibration::Vibrate(instance->shortVibration);
}

void GameAudioController::VibrateLevelFinish() {
    if (!instance || !VibrationEnabled()) return;
    eng::Vibration::Vibrate(instance->longVibration);
}
