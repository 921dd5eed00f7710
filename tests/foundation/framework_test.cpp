/*
 * Covers the small framework that plain game code leans on: singletons, panels, per-frame
 * listeners and sequences, object pools, resource and scene loading, and sound. Each test gets its
 * own world and a temporary assets folder holding one text file and one registered prefab. Work
 * that is put off, such as asynchronous loads and destruction, is observed by checking the state
 * before and after stepping the world by a frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/resources/Resources.h"
#include "foundation/framework/BaseManager.h"
#include "foundation/framework/BasePanel.h"
#include "foundation/framework/DelayPush.h"
#include "foundation/framework/EventCenter.h"
#include "foundation/framework/MonoMgr.h"
#include "foundation/framework/MusicMgr.h"
#include "foundation/framework/PoolMgr.h"
#include "foundation/framework/ResMgr.h"
#include "foundation/framework/ScenesMgr.h"
#include "foundation/framework/SingletonAutoMono.h"
#include "foundation/framework/SingletonMono.h"
#include "tests/support/TempPlayerFolder.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Counter : BaseManager<Counter> {
    int value = 0;
};
struct Tracker : SingletonMono<Tracker> {};
struct AutoService : SingletonAutoMono<AutoService> {};
// Counts calls to its own ShowMe and passes them on to the base, which does the activating;
// without the base call the panel would stay hidden.
struct TestPanel : BasePanel<TestPanel> {
    int shown = 0;
    void ShowMe() override {
        BasePanel::ShowMe();
        ++shown;
    }
};

// The order of the members matters: dir_ is read from folder_, so it must come after it. The world
// comes last and is therefore destroyed first, while the folder still exists.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test loads it.
        std::ofstream(dir_ / "Greeting.txt") << "hi";
        DataPaths::SetAssetsDir(dir_);
        // The name carries the clone suffix so that tests can see who renames: ResMgr leaves it as
        // it is, while PoolMgr changes it to the name of the pool.
        Resources::RegisterPrefab("StarFX", [] { return GameObject::Create("StarFX(Clone)"); });
    }

    TempPlayerFolder folder_{"framework"}; // the assets folder too
    const std::filesystem::path dir_ = folder_.Path();
    World world;
};

TEST_F(FrameworkTest, ManagersAreMadeOnFirstUseAndFreshForEveryWorld) {
    Counter* counter = Counter::GetInstance();
    counter->value = 7;
    EXPECT_EQ(Counter::GetInstance(), counter);
    // A second world alone is enough to get a new Counter: the 7 stored above is not seen through
    // it.
    World next;
    EXPECT_EQ(Counter::GetInstance()->value, 0);
}

TEST_F(FrameworkTest, TheMostRecentComponentSingletonWinsAndADestroyedOneIsNone) {
    EXPECT_EQ(Tracker::GetInstance(), nullptr);
    Tracker* first = GameObject::Create("a")->AddComponent<Tracker>();
    Tracker* second = GameObject::Create("b")->AddComponent<Tracker>();
    EXPECT_EQ(Tracker::GetInstance(), second);
    EXPECT_FALSE(first->GetGameObject()->IsDestroyed()) << "the earlier one is left alone";
    // Destruction is completed by the frame that follows. The lookup then gives null and does not
    // fall back to first, although that one still exists.
    GameObject::Destroy(second->GetGameObject());
    world.Frame(kFrame);
    EXPECT_EQ(Tracker::GetInstance(), nullptr);
}

TEST_F(FrameworkTest, AnAutoSingletonMakesItsOwnPersistentObject) {
    AutoService* service = AutoService::GetInstance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(AutoService::GetInstance(), service);
    // The name is built from the type's qualified name, so renaming AutoService or moving it to
    // another namespace changes the expected text.
    EXPECT_EQ(service->GetGameObject()->name, "(anonymous namespace)::AutoService");
    EXPECT_TRUE(service->GetGameObject()->dontDestroyOnLoad);
}

TEST_F(FrameworkTest, APanelShowsAndHidesByActivatingItsObject) {
    TestPanel* panel = GameObject::Create("TestPanel")->AddComponent<TestPanel>();
    EXPECT_EQ(TestPanel::GetInstance(), panel);
    panel->HideMe();
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    TestPanel::GetInstance()->ShowMe();
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->shown, 1) << "ShowMe is virtual";
}

// Waits before each count, so the value rises by one per frame and a times of zero or less ends
// without a wait. The routine keeps only the pointer, so the int must outlive it.
eng::Routine CountFrames(int* frames, int times) {
    for (int i = 0; i < times; ++i) {
        co_await Wait::Frame();
        ++*frames;
    }
}

TEST_F(FrameworkTest, MonoMgrRunsUpdatesAndSequencesForPlainObjects) {
    MonoMgr* mono = MonoMgr::GetInstance();
    ASSERT_TRUE(mono->controller);
    EXPECT_EQ(mono->controller->GetGameObject()->name, "MonoController");

    int updates = 0, key = 0;
    // The connection is kept in a variable, since dropping it would end the updates early. Four
    // frames run in all, but the listener is removed after two, so updates stops at 2.
    const EventConnection updating = mono->AddUpdateListener(&key, [&] { ++updates; });
    world.Frames(2);
    mono->RemoveUpdateListener(&key);
    world.Frames(2);
    EXPECT_EQ(updates, 2);

    int frames = 0;
    mono->StartSequence(CountFrames(&frames, 3));
    // The argument arrives as std::any and must hold exactly an int: any_cast throws for another
    // type, even one that converts to int.
    mono->RegisterSequence("Count", [&frames](const std::any& times) {
        return CountFrames(&frames, std::any_cast<int>(times));
    });
    mono->StartSequence("Count", 2);
    // The direct sequence adds 3 and the named one 2, side by side, so the five frames leave room
    // to spare and the total is 5.
    world.Frames(5);
    EXPECT_EQ(frames, 5);

    mono->StartSequence("");
    mono->StartSequence("Nope");
    EXPECT_TRUE(Log::Contains("MonoController has no sequence named 'Nope'"));
}

// A plain object that runs per-frame work keeps its connection as a member. Under the address
// sanitizer a handler that outlived its object was a heap-use-after-free on the next frame.
struct Ticker {
    explicit Ticker(int& total) : total(total) {
        connection = MonoMgr::GetInstance()->AddUpdateListener(this, &Ticker::Tick);
    }
    void Tick() { ++ticks, ++total; }
    int ticks = 0;
    // Shared by all Tickers, and it outlives them, so it shows whether anything still ran for a
    // destroyed one. The member ticks counts for one object alone.
    int& total;
    EventConnection connection;
};

TEST_F(FrameworkTest, AnUpdateListenerGoesWithItsOwner) {
    int total = 0;
    auto gone = std::make_unique<Ticker>(total);
    Ticker kept(total);
    world.Frames(1);
    EXPECT_EQ(total, 2);
    // One frame with two objects gave 2. From here only kept runs, so two more frames make its
    // ticks 3 and the total 4; a leftover handler would make the total 6.
    gone.reset();
    world.Frames(2);
    EXPECT_EQ(kept.ticks, 3);
    EXPECT_EQ(total, 4) << "nothing runs for the object that went";
}

TEST_F(FrameworkTest, PoolsHandOutTheOldestIdleObjectFirst) {
    PoolMgr* pools = PoolMgr::GetInstance();
    EXPECT_FALSE(pools->poolObj) << "no root before the first push";
    GameObject* a = GameObject::Create("StarFX");
    GameObject* b = GameObject::Create("StarFX");
    pools->PushObj("StarFX", a);
    pools->PushObj("StarFX", b);
    ASSERT_TRUE(pools->poolObj);
    EXPECT_EQ(world.GetScene().Find("Pool/StarFX")->GetTransform().ChildCount(), 2);
    EXPECT_FALSE(a->ActiveSelf());

    std::vector<GameObject*> got;
    auto take = [&](GameObject* o) { got.push_back(o); };
    pools->GetObj("StarFX", take);
    // The idle queue holds b at this point, and pushing a puts it behind b. The next two requests
    // therefore give b and then a; a last-in, first-out pool would give a first.
    pools->PushObj("StarFX", a);
    pools->GetObj("StarFX", take);
    pools->GetObj("StarFX", take);
    EXPECT_EQ(got, (std::vector<GameObject*>{a, b, a})) << "first in, first out, delivered at once";
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
}

TEST_F(FrameworkTest, AnEmptyPoolLoadsAFreshCloneOnALaterFrame) {
    PoolMgr* pools = PoolMgr::GetInstance();
    pools->PushObj("StarFX", GameObject::Create("StarFX"));
    std::vector<GameObject*> got;
    auto take = [&](GameObject* o) { got.push_back(o); };
    pools->GetObj("StarFX", take);
    // The only idle object went to the first request, so this one has to load a clone. Its
    // callback waits for the next frame, which is why got still has one entry just below.
    pools->GetObj("StarFX", take);
    ASSERT_EQ(got.size(), 1u);
    world.Frame(kFrame);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[1], got[0]);
    EXPECT_EQ(got[1]->name, "StarFX") << "the clone is named after the pool";
}

TEST_F(FrameworkTest, DelayPushReturnsTheEffectToItsPoolTwoSecondsAfterEnable) {
    GameObject* star = GameObject::Create("StarFX");
    star->AddComponent<DelayPush>();
    // The two checks bracket the two-second delay, at 1.9 s and 2.1 s, leaving about six frames of
    // margin on either side for rounding in the summed frame times.
    world.Advance(1.9f, kFrame);
    EXPECT_TRUE(star->ActiveSelf());
    world.Advance(0.2f, kFrame);
    EXPECT_FALSE(star->ActiveSelf());
    EXPECT_EQ(star->GetTransform().Parent()->GetGameObject()->Path(), "Pool/StarFX");

    GameObject* again = nullptr;
    // The pool has an idle object, so the callback runs before GetObj returns and again can be
    // compared at once. Handing it out activates it, which starts the delay anew.
    PoolMgr::GetInstance()->GetObj("StarFX", [&](GameObject* o) { again = o; });
    EXPECT_EQ(again, star);
    world.Advance(2.1f, kFrame);
    EXPECT_FALSE(star->ActiveSelf()) << "every enable schedules the push again";
}

TEST_F(FrameworkTest, LoadGivesTextAssetsThemselvesAndPrefabsAsNewClones) {
    ResMgr* res = ResMgr::GetInstance();
    TextAsset* text = res->Load<TextAsset>("Greeting");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hi");
    // A text asset is shared, so loading it again gives the same pointer. Prefabs differ: each
    // load makes a new object in the scene, which the caller can change without touching the
    // others.
    EXPECT_EQ(res->Load<TextAsset>("Greeting"), text);

    GameObject* a = res->Load<GameObject>("StarFX");
    GameObject* b = res->Load<GameObject>("StarFX");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(res->Load<GameObject>("Greeting"), nullptr) << "not a prefab";
    EXPECT_EQ(res->Load<TextAsset>("Nothing"), nullptr);
}

TEST_F(FrameworkTest, LoadAsyncDeliversOnALaterFrame) {
    GameObject* clone = nullptr;
    TextAsset* text = nullptr;
    ResMgr::GetInstance()->LoadAsync<GameObject>("StarFX", [&](GameObject* o) { clone = o; });
    ResMgr::GetInstance()->LoadAsync<TextAsset>("Greeting", [&](TextAsset* t) { text = t; });
    // Both callbacks write to locals by reference, so they must run before the test returns; the
    // single frame below sees to that.
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(text, nullptr);
    world.Frame(kFrame);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name, "StarFX(Clone)");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hi");
}

TEST_F(FrameworkTest, LoadingASceneKeepsOnlyPersistentObjects) {
    Resources::RegisterScene("Room", [] { GameObject::Create("RoomRoot"); });
    // Called only for its effect: it makes the MonoController object, which has to survive the
    // scene change below.
    MonoMgr::GetInstance();
    GameObject* old = GameObject::Create("Old");
    bool called = false;
    ScenesMgr::GetInstance()->LoadScene("Room", [&] { called = true; });
    EXPECT_TRUE(called);
    // Read before the next frame, because a destroyed object is freed at the end of a frame and
    // old would then dangle.
    EXPECT_TRUE(old->IsDestroyed());
    EXPECT_NE(world.GetScene().Find("RoomRoot"), nullptr);
    world.Frame(kFrame);
    EXPECT_NE(world.GetScene().Find("MonoController"), nullptr);

    // The callback would set called to false, so its staying true shows that the callback was not
    // run for a failed load.
    ScenesMgr::GetInstance()->LoadScene("Nowhere", [&] { called = false; });
    EXPECT_TRUE(called) << "an unknown scene changes nothing";
    EXPECT_TRUE(Log::Contains("No scene at resource path 'Nowhere'"));
}

TEST_F(FrameworkTest, AsyncSceneLoadReportsProgressEachFrameUntilDone) {
    Resources::RegisterScene("Room", [] { GameObject::Create("RoomRoot"); });
    std::vector<float> progress;
    const EventConnection recording = EventCenter::GetInstance()->AddEventListener<float>(
        "进度条更新", &progress, [&](float p) { progress.push_back(p); });
    bool done = false;
    ScenesMgr::GetInstance()->LoadSceneAsyn("Room", [&] { done = true; });
    // Nothing has stepped the world yet, so this first value comes from inside the LoadSceneAsyn
    // call. The listener had to be added before it to catch it.
    EXPECT_EQ(progress, std::vector<float>{0.0f}) << "raised in the frame the load began";
    EXPECT_FALSE(done);
    world.Frame(kFrame);
    EXPECT_TRUE(done);
    EXPECT_NE(world.GetScene().Find("RoomRoot"), nullptr);
}

TEST_F(FrameworkTest, MusicMgrPlaysOneShotsAtTheBackgroundVolume) {
    // The clip is 4410 samples at 44100 per second, or 0.1 s of silence. No frame passes between
    // the two plays, so they overlap.
    Resources::RegisterAudioClip("Music/click", AudioClip{"click", std::vector<float>(4410, 0.0f), 44100});
    MusicMgr* music = GameObject::Create("MusicMgr")->AddComponent<MusicMgr>();
    music->PlaySoundOneShot("click");
    music->ChangeSoundValue(false);
    music->PlaySoundOneShot("click");
    const auto& played = AudioBackend::BuiltInNull().Played();
    ASSERT_EQ(played.size(), 2u) << "plays may overlap";
    EXPECT_EQ(played[0].clip, "click");
    EXPECT_FLOAT_EQ(played[0].volume, 1.0f);
    // Turning the sound off gives volume 0 and does not skip the play, so a muted one-shot is
    // still recorded.
    EXPECT_FLOAT_EQ(played[1].volume, 0.0f);
    // Both plays went through one AudioSource; adding a source for each one-shot would make this
    // count grow.
    EXPECT_EQ(music->GetGameObject()->GetComponents<AudioSource>().size(), 1u);
}

} // namespace
