// The game's mix as OpenAL renders it, recorded through OpenAL Soft's wave writer while the real
// game scene runs in real time: headroom when every sound overlaps, a stereo image in the music,
// effects panned to where their source shows on the screen, and the win jingle and the coin sound
// silent when the sound is off.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "backend/audio/OpenALAudioBackend.h"
#include "content/GameScene.h"
#include "content/audio/AudioContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/resources/Resources.h"
#include "engine/render/Camera.h"
#include "foundation/save/PrefsSettings.h"
#include "game/CameraController.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "screens/WinPanel.h"
#include "tests/audio/WaveRecording.h"
#include "tests/support/TempPlayerFolder.h"

namespace {

using wave_recording::Recording;
constexpr float kDt = 1.0f / 60.0f;

float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

float Peak(const Recording& r) {
    float peak = 0;
    for (float v : r.samples) peak = std::max(peak, std::abs(v));
    return peak;
}

class MixTest : public ::testing::Test {
protected:
    void SetUp() override {
        wave_recording::WaveFile();
        folder.emplace("mix");
        dataDir = folder->Path();
        eng::DataPaths::SetAssetsDir(CURBSIDE_ASSETS_DIR);
        // Built with the silent backend: nothing sounds in a recording but what a case starts.
        ASSERT_TRUE(GameScene::Build().empty());
        world.Advance(2.5f, kDt); // the opening zoom, so the game camera stands where play sees it
    }
    void TearDown() override { folder.reset(); }

    // Runs the game in real time for `seconds` with OpenAL as its sound, `start` called on the
    // first frame, and reads back what the device played. None when no device could be opened.
    std::optional<Recording> Record(const std::function<void()>& start, float seconds) {
        {
            OpenALAudioBackend audio;
            if (!audio.IsOpen()) return std::nullopt;
            eng::AudioBackend::SetCurrent(&audio);
            start();
            const auto begin = std::chrono::steady_clock::now();
            for (int frame = 1; frame * kDt <= seconds; ++frame) {
                world.Frame(kDt);
                std::this_thread::sleep_until(begin + std::chrono::duration<float>(frame * kDt));
            }
        } // closing the device finishes the file and puts the silent backend back
        return wave_recording::ReadWav(wave_recording::WaveFile());
    }

    static eng::AudioSource* Music() {
        return GameAudioController::instance->GetGameObject()
            ->GetTransform()
            .Children()
            .front()
            ->GetGameObject()
            ->GetComponent<eng::AudioSource>();
    }

    // A point of the ground that shows at that fraction of the screen's width, half way up.
    static eng::Vec3 GroundAt(float across) {
        const eng::Ray ray = CameraController::MainCamera->ScreenPointToRay(
            {across * static_cast<float>(eng::Screen::width), 0.5f * static_cast<float>(eng::Screen::height)});
        const float t = -ray.origin.y / ray.direction.y;
        return ray.origin + ray.direction * t;
    }

    std::optional<TempPlayerFolder> folder;
    std::filesystem::path dataDir;
    eng::World world;
};

#define REQUIRE_RECORDING(r) \
    if (!(r)) GTEST_SKIP() << "OpenAL could not open its wave writer"

// Every effect at once, three times over, on top of the music: the loudest moment of any game.
TEST_F(MixTest, EverySoundAtOnceStaysBelowFullScale) {
    std::optional<Recording> mix = Record(
        [] {
            Music()->Play();
            for (int round = 0; round < 3; ++round) {
                const eng::Vec3 at = GroundAt(0.25f + 0.25f * static_cast<float>(round));
                GameAudioController::PlayObstacleHitAudio(at);
                GameAudioController::PlayHornShortAudio(at);
                GameAudioController::PlayHornLongAudio(at);
                GameAudioController::PlayDrivingAwayAudio(at);
                GameAudioController::PlayFinishAudio(at);
                GameAudioController::PlayGrandmaHurt(at);
                GameAudioController::PlayWinJingle();
                GameAudioController::PlayButtonAudio();
            }
        },
        1.6f);
    REQUIRE_RECORDING(mix);
    ASSERT_EQ(mix->channels, 2);
    const float peak = Peak(*mix);
    EXPECT_LT(peak, 0.9f) << "headroom: no sample near full scale";
    EXPECT_GT(peak, 0.25f) << "and still a full mix, not one turned down to a murmur";
}

// Without a sound device the game plays to the silent backend, which needs only the clips'
// lengths: no sample of any clip is ever made.
TEST_F(MixTest, TheSilentGameMakesNoSamples) {
    Music()->Play();
    GameAudioController::PlayButtonAudio();
    GameAudioController::PlayWinJingle();
    world.Advance(1, kDt);
    EXPECT_GT(eng::AudioBackend::BuiltInNull().PlayedCount(), 2u);
    for (const std::string& name : SoundEffectClipNames())
        EXPECT_TRUE(eng::Resources::Load<eng::AudioClip>("Sounds/" + name)->pcm.empty()) << name;
    for (const std::string& name : BackgroundMusicClipNames())
        EXPECT_TRUE(eng::Resources::Load<eng::AudioClip>(MusicClipPath(name))->pcm.empty()) << name;
}

TEST_F(MixTest, TheMusicIsStereo) {
    std::optional<Recording> music = Record([] { Music()->Play(); }, 1.5f);
    REQUIRE_RECORDING(music);
    std::vector<float> mid, side;
    for (size_t i = 0; i < music->Frames(); ++i) {
        mid.push_back(music->At(i, 0) + music->At(i, 1));
        side.push_back(music->At(i, 0) - music->At(i, 1));
    }
    ASSERT_GT(Rms(mid), 0.01f) << "the music plays";
    EXPECT_GT(Rms(side) / Rms(mid), 0.15f) << "the two channels differ: parts sit left and right";
}

TEST_F(MixTest, AnEffectIsPannedToWhereItsSourceShows) {
    struct Case {
        float across; // of the screen's width
        bool louderLeft;
    };
    for (const Case c : {Case{0.1f, true}, Case{0.9f, false}}) {
        SCOPED_TRACE(c.across);
        const eng::Vec3 at = GroundAt(c.across);
        std::optional<Recording> horn = Record([at] { GameAudioController::PlayHornLongAudio(at); }, 1.2f);
        REQUIRE_RECORDING(horn);
        const float left = Rms(horn->Channel(0)), right = Rms(horn->Channel(1));
        ASSERT_GT(left + right, 0.01f) << "the horn sounds";
        const float louder = c.louderLeft ? left / right : right / left;
        EXPECT_GT(louder, 2.0f) << "left " << left << ", right " << right;
    }
}

TEST_F(MixTest, TheWinJingleAndTheCoinSoundFollowTheSoundSetting) {
    for (float volume : {1.0f, 0.0f}) {
        SCOPED_TRACE(volume);
        PrefsSettings::SetFloat(PrefsSettings::Key::Volume, volume);
        std::optional<Recording> win = Record(
            [] {
                Music()->Stop();
                WinPanel::GetInstance()->ShowMe();
                GameController::CollectCoins(10);
            },
            1.3f);
        REQUIRE_RECORDING(win);
        if (volume > 0)
            EXPECT_GT(Peak(*win), 0.1f) << "the fanfare and the coin are heard";
        else
            EXPECT_EQ(Peak(*win), 0.0f) << "not a sample with the sound off";
    }
}

} // namespace
