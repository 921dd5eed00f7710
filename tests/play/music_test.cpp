// The background music of the game's audio controller: one of its clips, picked when the
// controller is made, loops at the Volume setting, and is silent at 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "content/audio/AudioContent.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/resources/Resources.h"
#include "foundation/save/PrefsSettings.h"
#include "game/GameAudioController.h"
#include "tests/support/TempPlayerFolder.h"

namespace {

using Key = PrefsSettings::Key;

// Runs the audio controller against the built-in null backend, which records what is played, so
// the cases check clip, loop flag and volume without hearing anything. Each case sets the Volume
// setting first if it needs one, then makes the controller and reads the backend's record. Later
// changes to the setting are followed by a frame before the result is checked.
class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.emplace("music");
        dataDir = folder->Path();
        eng::DataPaths::SetAssetsDir(CURBSIDE_ASSETS_DIR);
        eng::Resources::AddContent(&RegisterAudioContent);
        world.emplace();
        PrefsSettings::Init();
        // The backend is reached through a static call and outlives the world, so sounds recorded
        // by an earlier case would upset the counts below.
        Backend().Clear();
        for (const std::string& name : BackgroundMusicClipNames()) music.push_back(MusicClipPath(name));
    }
    void TearDown() override {
        // The world goes while its player folder still exists. Left to the members' own
        // destruction, which runs in reverse order of declaration, the folder would go first.
        world.reset();
        folder.reset();
    }

    // As the game scene makes it: its music listed before it wakes.
    GameAudioController* MakeController() {
        eng::GameObject* o = eng::GameObject::Create("GameAudioController");
        o->SetActive(false);
        auto* audio = o->AddComponent<GameAudioController>();
        audio->backgroundMusic = music;
        // Music can start inside this call: the first case finds a played sound without running a
        // frame.
        o->SetActive(true);
        return audio;
    }
    static eng::NullAudioBackend& Backend() { return eng::AudioBackend::BuiltInNull(); }
    bool MusicPlaying(GameAudioController* audio) {
        // Relies on the controller's first child holding the music's source; front() needs at
        // least one child.
        return audio->GetGameObject()->GetTransform().Children().front()->GetGameObject()->GetComponent<eng::AudioSource>()->IsPlaying();
    }

    std::optional<eng::World> world;
    std::optional<TempPlayerFolder> folder;
    std::filesystem::path dataDir;
    std::vector<std::string> music;
};

TEST_F(MusicTest, OneOfTheClipsLoopsFromTheStartAtTheVolumeSetting) {
    PrefsSettings::SetFloat(Key::Volume, 0.8f);
    GameAudioController* audio = MakeController();
    ASSERT_EQ(Backend().Played().size(), 1u);
    const eng::PlayedSound& played = Backend().Played()[0];
    EXPECT_NE(std::find(music.begin(), music.end(), played.clip), music.end()) << played.clip;
    EXPECT_TRUE(played.loop);
    EXPECT_FLOAT_EQ(played.volume, 0.8f);
    world->Advance(20);
    EXPECT_TRUE(MusicPlaying(audio)) << "past the end of the clip";
}

TEST_F(MusicTest, SilentAtVolumeZeroAndBackWhenTheSoundIsTurnedOn) {
    PrefsSettings::SetFloat(Key::Volume, 0);
    GameAudioController* audio = MakeController();
    world->Frames(2);
    EXPECT_TRUE(Backend().Played().empty());

    PrefsSettings::SetFloat(Key::Volume, 1);
    // The running controller picks up the new setting within one frame. The record was empty until
    // here, so the single entry is this start.
    world->Frames(1);
    EXPECT_TRUE(MusicPlaying(audio));
    ASSERT_EQ(Backend().Played().size(), 1u);
    EXPECT_FLOAT_EQ(Backend().Played()[0].volume, 1);

    PrefsSettings::SetFloat(Key::Volume, 0);
    world->Frames(1);
    EXPECT_FALSE(MusicPlaying(audio));
}

TEST_F(MusicTest, TheSeededRandomSourcePicksTheClip) {
    std::vector<std::string> picks;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // emplace destroys the previous world, and the controller in it, before building the next
        // with its own seed.
        world.emplace(eng::WorldOptions{seed});
        PrefsSettings::Init();
        Backend().Clear();
        MakeController();
        ASSERT_EQ(Backend().Played().size(), 1u);
        picks.push_back(Backend().Played()[0].clip);
    }
    // With two equally likely clips, eight independent picks would miss one about once in 128 (2 /
    // 2^8); the fixed seeds keep the outcome repeatable.
    EXPECT_NE(std::count(picks.begin(), picks.end(), music[0]), 0);
    EXPECT_NE(std::count(picks.begin(), picks.end(), music[1]), 0) << "either clip can come";
}

} // namespace
