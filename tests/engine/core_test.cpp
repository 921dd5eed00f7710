/*
 * Drives a World frame by frame and checks which component hooks run and in what order, then how
 * objects, transforms and component lookups behave. Hooks append their names to one shared list; a
 * test clears it, makes a change or runs a frame, and compares the whole list, so a missing, extra
 * or misplaced call fails. Create, Destroy and AddComponent work on the fixture's world without
 * being handed it. Frame lengths matter: 0.02 s holds one fixed step, 0.001 s holds none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

std::vector<std::string> g_calls;

struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Logs only its Start: it has no per-frame hook of its own.
struct Starter : Component {
    void Start() override { g_calls.push_back("s.Start"); }
};

// Logs its Update, then does what the test asks of it.
struct Actor : Component {
    std::function<void()> action;
    void Update() override {
        g_calls.push_back("x.Update");
        if (action) action();
    }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    World world;
};

TEST_F(CoreTest, LifecycleHooksRunInOrder) {
    GameObject* o = GameObject::Create("a");
    o->AddComponent<Recorder>("r");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    world.Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update"}));
    g_calls.clear();
    GameObject::Destroy(o);
    EXPECT_TRUE(g_calls.empty()) << "destroy is deferred to the end of the frame";
    // Too short for a fixed step, so even a live recorder would show no FixedUpdate here; the
    // missing Update is what proves that the marked object is skipped.
    world.Frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}))
        << "an object marked for destruction gets no further updates";
}

TEST_F(CoreTest, UpdatesGoInCreationOrderWhenEverAComponentJoins) {
    GameObject* a = GameObject::Create("a");
    Recorder* late = a->AddComponent<Recorder>("a");
    // Disabled before its first frame, so its Start is still owed when it is enabled later.
    late->SetEnabled(false);
    GameObject::Create("b")->AddComponent<Recorder>("b");
    GameObject::Create("c")->AddComponent<Starter>();
    g_calls.clear();
    world.Frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Start", "b.Update", "s.Start"}))
        << "a component without per-frame hooks still starts in the first pass";
    g_calls.clear();
    late->SetEnabled(true);
    a->AddComponent<Recorder>("a2");
    g_calls.clear();
    world.Frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a2.Start", "a2.Update", "b.Update"}))
        << "components enabled or added later take their object's place, then their place on it";
}

TEST_F(CoreTest, APassGoesToTheComponentsLiveWhenItBegan) {
    // Created first, so its Update, and the action in it, runs before the turns of the other
    // components.
    Actor* actor = GameObject::Create("x")->AddComponent<Actor>();
    Recorder* off = GameObject::Create("off")->AddComponent<Recorder>("off");
    Recorder* back = GameObject::Create("back")->AddComponent<Recorder>("back");
    // Uses up the Start calls now, so the lists below show none for these three, not even when off
    // is enabled again.
    world.Frame(0.001f);
    actor->action = [&] {
        off->SetEnabled(false);
        back->SetEnabled(false);
        back->SetEnabled(true);
        GameObject::Create("new")->AddComponent<Recorder>("new");
        actor->action = nullptr;
    };
    g_calls.clear();
    world.Frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Update", "off.OnDisable", "back.OnDisable", "back.OnEnable",
                                                 "new.Awake", "new.OnEnable", "back.Update", "new.Start"}))
        << "disabled during the pass: no hook; enabled again before its turn: its hook; added: the next pass "
           "(here LateUpdate's, which starts it)";
    g_calls.clear();
    world.Frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Update", "back.Update", "new.Update"}));
    g_calls.clear();
    // Runs OnEnable at once, ahead of the frame, and off gets its old place back between x and
    // new.
    off->SetEnabled(true);
    GameObject::Destroy(back);
    world.Frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"off.OnEnable", "x.Update", "off.Update", "new.Update",
                                                 "back.OnDisable", "back.OnDestroy"}))
        << "a component destroyed before the pass gets no hook in it";
}

TEST_F(CoreTest, HierarchicalActivation) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>("c");
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    g_calls.clear();
    // Neither call changes whether the child is active in the hierarchy: first the parent holds it
    // off, then its own flag does. Hooks follow that combined state, so none run.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(g_calls.empty());
    child->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(CoreTest, ComponentAddedUnderInactiveParentWakesOnActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    // Awake is put off too, not just OnEnable: a component gets neither until its object is first
    // active in the hierarchy.
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(CoreTest, HandleSaysGoneAfterDestroy) {
    GameObject* o = GameObject::Create("a");
    Handle<GameObject> h(o);
    EXPECT_EQ(h.Get(), o);
    GameObject::Destroy(o);
    EXPECT_TRUE(h) << "still there until the frame ends";
    world.Frame(0.01f);
    EXPECT_TRUE(h.IsGone());
}

TEST_F(CoreTest, FixedStepsFollowTheAccumulatedTime) {
    GameObject::Create("a")->AddComponent<Recorder>("r");
    g_calls.clear();
    int fixed = 0;
    // 60 frames of 1/60 s make 1 s, which holds 50 steps of 0.02 s. A frame is shorter than a
    // step, so some frames run none and the remainder must carry over; dropping it would give no
    // steps at all.
    for (int i = 0; i < 60; ++i) {
        world.Frame(1.0f / 60.0f);
    }
    for (auto& c : g_calls) fixed += c == "r.FixedUpdate";
    EXPECT_EQ(fixed, 50);
    EXPECT_NEAR(Time::time, 1.0f, 1e-4);
}

TEST_F(CoreTest, FindByPath) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("WinPanel", canvas);
    GameObject* button = GameObject::Create("btnClose", panel);
    EXPECT_EQ(world.GetScene().Find("Canvas/WinPanel/btnClose"), button);
    EXPECT_EQ(world.GetScene().Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(button->Path(), "Canvas/WinPanel/btnClose");
}

struct TransformCase {
    Vec3 euler;
    Vec3 expectedForward;
};

TEST_F(CoreTest, YawTurnsClockwiseSeenFromAbove) {
    // With +z ahead and +x to the right, 90 degrees turns forward from +z to +x, and 270 turns it
    // to -x.
    const TransformCase cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},
        {{0, 180, 0}, {0, 0, -1}},
        {{0, 270, 0}, {-1, 0, 0}},
    };
    GameObject* o = GameObject::Create("car");
    for (const auto& c : cases) {
        o->GetTransform().SetEulerAngles(c.euler);
        Vec3 f = o->GetTransform().Forward();
        EXPECT_NEAR(f.x, c.expectedForward.x, 1e-6);
        EXPECT_NEAR(f.z, c.expectedForward.z, 1e-6);
    }
}

TEST_F(CoreTest, EulerAnglesReadBackInRange) {
    GameObject* o = GameObject::Create("car");
    // Angles set directly read back exactly, wrapped into 0 to 360: -90 + 360 = 270. Those
    // recovered from a quaternion may carry rounding, hence the tolerances for the mixed rotation
    // below.
    o->GetTransform().SetEulerAngles({0, -90, 0});
    EXPECT_EQ(o->GetTransform().EulerAngles(), Vec3(0, 270, 0));
    o->GetTransform().SetRotation(QuatFromEuler({0, 90, 0}));
    EXPECT_EQ(o->GetTransform().EulerAngles().y, 90.0f);
    o->GetTransform().SetRotation(QuatFromEuler({10, 200, 30}));
    Vec3 e = o->GetTransform().EulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 200, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST_F(CoreTest, ChildKeepsWorldPoseWhenReparented) {
    GameObject* parent = GameObject::Create("p");
    parent->GetTransform().SetPosition({5, 0, 5});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("c");
    child->GetTransform().SetPosition({6, 0, 5});
    // SetParent keeps the world position and works out the local one anew: the offset from parent
    // to child is (1, 0, 0), which lies along the turned parent's forward axis, local z.
    child->GetTransform().SetParent(&parent->GetTransform());
    Vec3 p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, 6, 1e-5);
    EXPECT_NEAR(p.z, 5, 1e-5);
    Vec3 local = child->GetTransform().LocalPosition();
    EXPECT_NEAR(local.z, 1, 1e-5) << "the parent faces +x, so +x is its forward";
}

// The journal holds what moved at or above a watched transform, once each, in the order of the
// first change; unwatched ones and those below a watched one stay out, and freed ones leave it.
TEST_F(CoreTest, TheJournalOfMovesHoldsWhatMovedAtOrAboveAWatchedTransform) {
    Scene& scene = world.GetScene();
    std::vector<Transform*> moves;
    Transform& rig = GameObject::Create("rig")->GetTransform();
    Transform& arm = GameObject::Create("arm", rig.GetGameObject())->GetTransform();
    Transform& box = GameObject::Create("box", arm.GetGameObject())->GetTransform();
    Transform& wheel = GameObject::Create("wheel", box.GetGameObject())->GetTransform();
    Transform& other = GameObject::Create("other")->GetTransform();
    box.Watch();
    // What happened before the watch, and starting the watch itself, leaves no entry.
    scene.TakeMoves(moves);
    EXPECT_TRUE(moves.empty());

    // wheel is below the watched box and other is outside its chain, so neither is listed. box
    // enters first, then rig as its ancestor; the second change of box adds nothing. arm is
    // carried along by rig but was not itself changed, so it stays out.
    wheel.SetLocalPosition({1, 0, 0});
    other.SetPosition({1, 0, 0});
    box.SetLocalEulerAngles({0, 90, 0});
    rig.SetLocalScale(Vec3(2));
    box.SetLocalPosition({0, 0, 1});
    scene.TakeMoves(moves);
    EXPECT_EQ(moves, (std::vector<Transform*>{&box, &rig})) << "below and beside the watch nothing counts";
    scene.TakeMoves(moves);
    EXPECT_TRUE(moves.empty()) << "taking the journal empties it";

    // The change of parent counts as a move of box. From here arm has no watched transform below
    // it and is left out, while other now has one.
    box.SetParent(&other);
    arm.SetPosition({5, 0, 0});
    other.SetRotation(QuatFromEuler({0, 45, 0}));
    scene.TakeMoves(moves);
    EXPECT_EQ(moves, (std::vector<Transform*>{&box, &other})) << "the watch went with the box to its new parent";
    EXPECT_EQ(rig.WatchedBelow(), 0u);
    EXPECT_EQ(other.WatchedBelow(), 1u);

    other.SetPosition({2, 0, 0});
    box.Unwatch();
    // other is in the journal from the SetPosition above when it is freed. If the entry stayed,
    // TakeMoves would hand out a dangling pointer.
    GameObject::Destroy(other.GetGameObject());
    world.Frame(0.02f);
    scene.TakeMoves(moves);
    EXPECT_TRUE(moves.empty()) << "a freed object leaves the journal";
    arm.SetPosition({0, 0, 0});
    scene.TakeMoves(moves);
    EXPECT_TRUE(moves.empty()) << "no watch is left";
}

struct Shape : Component {};
struct Wheel : Shape {};
struct Spoke final : Wheel {};
struct Pressable {
    virtual ~Pressable() = default;
};
// Has a second base that is not a Component, so a lookup by it must convert the pointer through
// the real type: the Pressable part can lie at another address than the Component part.
struct Pad final : Shape, Pressable {};

// A component is found by its own type and by every type above it, asked in any order and again
// (the answers are kept per own type), and never by a type it is not.
TEST_F(CoreTest, ComponentsAreFoundByTheirTypeAndEveryBase) {
    GameObject* o = GameObject::Create("o");
    Wheel* wheel = o->AddComponent<Wheel>();
    Spoke* spoke = o->AddComponent<Spoke>();
    Pad* pad = o->AddComponent<Pad>();
    GameObject* bare = GameObject::Create("bare");
    Shape* shape = bare->AddComponent<Shape>();
    // The first round works the answers out and the second asks for kept ones; both must agree.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // With several matches the component added first is returned, here wheel ahead of spoke
        // and pad.
        EXPECT_EQ(o->GetComponent<Shape>(), wheel);
        EXPECT_EQ(o->GetComponent<Wheel>(), wheel);
        EXPECT_EQ(o->GetComponent<Spoke>(), spoke);
        EXPECT_EQ(o->GetComponent<Pad>(), pad);
        EXPECT_EQ(o->GetComponent<Pressable>(), static_cast<Pressable*>(pad)) << "a base beside Component";
        EXPECT_EQ(o->GetComponents<Shape>(), (std::vector<Shape*>{wheel, spoke, pad}));
        EXPECT_EQ(o->GetComponents<Wheel>(), (std::vector<Wheel*>{wheel, spoke}));
        EXPECT_EQ(o->GetComponents<Component>().size(), 3u);
        EXPECT_EQ(bare->GetComponent<Shape>(), shape);
        EXPECT_EQ(bare->GetComponent<Wheel>(), nullptr) << "a base is not its derived type";
        EXPECT_EQ(bare->GetComponent<Spoke>(), nullptr);
        EXPECT_EQ(bare->GetComponent<Pressable>(), nullptr);
    }
    // Destroys one component and leaves its object. After the frame spoke, itself a Wheel, is the
    // first match.
    GameObject::Destroy(wheel);
    world.Frame(0.02f);
    EXPECT_EQ(o->GetComponent<Wheel>(), spoke);
}

} // namespace
