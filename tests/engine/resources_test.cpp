/*
 * Checks how assets are found, built, shared and replaced by path. File assets are written into a
 * temporary folder that the fixture makes the assets directory, while sprites, prefabs and clips
 * are registered from code. Two ways of asking are compared: Find returns a variant that holds
 * monostate for nothing, and Load returns a typed pointer or null. Several tests compare pointers,
 * because callers may keep what they were given across later loads and registrations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempPlayerFolder.h"

using namespace eng;

namespace {

// Counts calls across worlds and is not reset, since added content stays added for later worlds.
// Compare it with an earlier reading, not with a fixed number.
int g_contentRuns = 0;
void RegisterTestContent() {
    ++g_contentRuns;
    Resources::RegisterSprite("UI/coin", Sprite{"coin", {2, 2}, {}});
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "Challenge");
        DataPaths::SetAssetsDir(dir_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load. A stream does not create folders, which is why SetUp makes Challenge first.
    void WriteAsset(const std::string& relative, const std::string& text) {
        std::ofstream(dir_ / relative) << text;
    }

    // Declaration order matters: dir_ is initialised from folder_, so folder_ must come first. The
    // world is built last and destroyed first, while the folder object still exists.
    TempPlayerFolder folder_{"resources"}; // the assets folder too
    const std::filesystem::path dir_ = folder_.Path();
    World world;
};

TEST_F(ResourcesTest, TextAssetsComeFromFilesWithOrWithoutExtension) {
    WriteAsset("Challenge/ChallengeData.json", "{\"a\":1}");
    WriteAsset("notes.txt", "hello");

    TextAsset* challenge = Resources::Load<TextAsset>("Challenge/ChallengeData");
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ(challenge->text, "{\"a\":1}");
    EXPECT_EQ(challenge->name, "ChallengeData");
    EXPECT_EQ(Resources::Load<TextAsset>("Challenge/ChallengeData.json")->text, "{\"a\":1}");
    EXPECT_EQ(Resources::Load<TextAsset>("notes")->text, "hello");
    EXPECT_EQ(Resources::Load<TextAsset>("Challenge/ChallengeData"), challenge) << "read once, then shared";
}

TEST_F(ResourcesTest, BadOrMissingPathsYieldNoneWithAnError) {
    struct Case {
        std::string path;
        std::string message;
    };
    for (const Case& c : {Case{"../outside", "leaves the asset store"}, Case{"/etc/hostname", "leaves the asset store"},
                          Case{"", "leaves the asset store"}, Case{"Missing/Thing", "No asset at resource path"}}) {
        // Clearing for each path makes front() the message of this case's Find call, not one left
        // by an earlier case. The ASSERT below stops the test before front() could read an empty
        // list.
        Log::Clear();
        EXPECT_TRUE(std::holds_alternative<std::monostate>(Resources::Find(c.path))) << c.path;
        EXPECT_EQ(Resources::Load<TextAsset>(c.path), nullptr) << c.path;
        ASSERT_FALSE(Log::Lines().empty()) << c.path;
        EXPECT_NE(Log::Lines().front().message.find(c.message), std::string::npos) << Log::Lines().front().message;
    }
}

TEST_F(ResourcesTest, PrefabBuildsANewObjectInTheCurrentSceneEachTime) {
    Resources::RegisterPrefab("StarFX", [] { return GameObject::Create("StarFX"); });
    GameObject* a = Resources::Instantiate("StarFX");
    GameObject* b = Resources::Instantiate("StarFX");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetScene(), &world.GetScene());
    EXPECT_TRUE(std::holds_alternative<Prefab*>(Resources::Find("StarFX"))) << "finding gives the template";
}

TEST_F(ResourcesTest, ReRegisteringKeepsHandedOutPointersValid) {
    Resources::RegisterSprite("UI/icon", Sprite{"old", {1, 1}, {}});
    Sprite* held = Resources::Load<Sprite>("UI/icon");
    Resources::RegisterSprite("UI/icon", Sprite{"new", {4, 4}, {}});
    EXPECT_EQ(Resources::Load<Sprite>("UI/icon"), held);
    EXPECT_EQ(held->name, "new");
}

TEST_F(ResourcesTest, AClipWithAMakerIsMadeOnItsFirstLoadOnly) {
    int made = 0;
    // The maker holds a reference to a local counter, so it may run only while this test is
    // running. The count shows that the cost is paid on the first load, not on registration.
    auto make = [&made] {
        ++made;
        return AudioClip{"Sounds/beep", std::vector<float>(100, 0.5f), 44100};
    };
    Resources::RegisterAudioClip("Sounds/beep", make);
    EXPECT_EQ(made, 0) << "registering makes nothing";
    AudioClip* clip = Resources::Load<AudioClip>("Sounds/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->pcm.size(), 100u);
    EXPECT_TRUE(std::holds_alternative<AudioClip*>(Resources::Find("Sounds/beep")));
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/beep"), clip);
    EXPECT_EQ(made, 1);

    Resources::RegisterAudioClip("Sounds/beep", [] { return AudioClip{"Sounds/beep", std::vector<float>(7), 22050}; });
    // The load comes before the sample rate is read, so the check holds whether the new maker runs
    // on registration or on loading.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/beep"), clip) << "replaced in place, like every asset";
    EXPECT_EQ(clip->sampleRate, 22050);
}

TEST_F(ResourcesTest, AsyncLoadIsDoneOnALaterFrameOnly) {
    WriteAsset("notes.txt", "hello");
    ResourceRequest request = Resources::LoadAsync("notes");
    EXPECT_FALSE(request.IsDone());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(request.GetAsset()));
    // The request is polled, not waited on: it stays unfinished with no asset until a frame has
    // run, even though the file already exists.
    world.Frame(1.0f / 60);
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Progress(), 1.0f);
    ASSERT_TRUE(std::holds_alternative<TextAsset*>(request.GetAsset()));
    EXPECT_EQ(std::get<TextAsset*>(request.GetAsset())->text, "hello");
}

TEST_F(ResourcesTest, AFreshWorldForgetsRegistrationsButRunsContentAgain) {
    Resources::AddContent(&RegisterTestContent);
    Resources::AddContent(&RegisterTestContent);
    Resources::RegisterPrefab("Temp", [] { return GameObject::Create("Temp"); });
    EXPECT_NE(Resources::Load<Sprite>("UI/coin"), nullptr);
    // Read after the sprite has loaded, so the run for the outer world is already included. The
    // inner world must add exactly one, despite the two AddContent calls.
    int runs = g_contentRuns;
    {
        World next;
        Log::Clear();
        EXPECT_EQ(Resources::Load<Prefab>("Temp"), nullptr) << "registered in the earlier world only";
        EXPECT_TRUE(Log::Contains("No prefab at resource path 'Temp'"));
        EXPECT_NE(Resources::Load<Sprite>("UI/coin"), nullptr) << "content is there in every world";
        EXPECT_EQ(g_contentRuns, runs + 1) << "once per world, however often it was added";
    }
}

} // namespace
