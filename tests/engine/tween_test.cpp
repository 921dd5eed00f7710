/*
 * Plays tweens in a World whose clock the tests step by hand, and compares positions, values,
 * callbacks and handles after known stretches of time. A test makes its objects, starts tweens
 * through Tweens, then calls Frame or Frames, which advance the clock and run the tweens. Objects
 * are created without naming a world, so a World must be alive first: the fixture holds one, and
 * the loop tests make a new one per case. Many steps are quarters or halves of a second, which a
 * float holds exactly, so many checks can compare without a tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Fadeable.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {

// The smallest component that Tweens::Fade can drive; alpha is open so that a test can read it
// without going through the interface.
struct FadeTarget : Component, IFadeable {
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

Transform* MakeObject(const std::string& name, GameObject* parent = nullptr) {
    return &GameObject::Create(name, parent)->GetTransform();
}

class TweenTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(TweenTest, DefaultEaseIsQuadOutAndTheEndIsExact) {
    Transform* box = MakeObject("box");
    Tween move = Tweens::Move(box, {10, 0, 0}, 1);
    world.Frame(0.5f);
    EXPECT_NEAR(box->Position().x, 7.5f, 1e-5f); // 1 - (1 - 0.5)^2
    world.Frame(0.5f);
    EXPECT_EQ(box->Position(), Vec3(10, 0, 0));
    EXPECT_FALSE(move.IsActive());
    // The handle's tween is over, so both calls must do nothing: no new loops begin and the
    // completing kill does not move the box.
    move.SetLoops(3).Kill(true); // a handle stays safe after its tween ended
    world.Frame(0.5f);
    EXPECT_EQ(box->Position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, RelativeStartIsTakenWhenTheDelayEnds) {
    Transform* box = MakeObject("box");
    // The target is an offset of 2 upwards, added to wherever the box is when the half second of
    // delay has passed.
    Tweens::LocalMove(box, {0, 2, 0}, 1).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear);
    world.Frame(0.25f);
    EXPECT_EQ(box->LocalPosition(), Vec3(0, 0, 0));
    // Moved in the middle of the delay. The tween then runs from (5, 0, 0) to (5, 2, 0) and is at
    // (5, 1, 0) halfway; a start read at creation would have pulled the box back to x = 0.
    box->SetLocalPosition({5, 0, 0});
    world.Frame(0.25f);
    world.Frame(0.5f);
    EXPECT_EQ(box->LocalPosition(), Vec3(5, 1, 0));
    world.Frame(0.5f);
    EXPECT_EQ(box->LocalPosition(), Vec3(5, 2, 0));
}

TEST(TweenLoopTest, RestartAndYoyoLoops) {
    struct Case {
        LoopType type;
        int loops;
        int quarters; // seconds played, in quarters
        float x;
        int completions;
    };
    // Five quarters are 1.25 s, a quarter into the second loop: a restart is at 2.5 again, a yoyo
    // on its way back at 7.5. Two yoyo loops end at 0, three at 10. With -1 the loops do not end:
    // 45 quarters are 11.25 s, a quarter into the twelfth loop, which runs backwards, so x is 7.5.
    const Case cases[] = {
        {LoopType::Restart, 2, 5, 2.5f, 0}, {LoopType::Restart, 2, 8, 10, 1}, {LoopType::Yoyo, 2, 5, 7.5f, 0},
        {LoopType::Yoyo, 2, 8, 0, 1},       {LoopType::Yoyo, 3, 10, 5, 0},    {LoopType::Yoyo, 3, 12, 10, 1},
        {LoopType::Restart, -1, 41, 2.5f, 0}, {LoopType::Yoyo, -1, 45, 7.5f, 0},
    };
    for (const Case& c : cases) {
        World world;
        Transform* box = MakeObject("box");
        int completions = 0;
        Tween move = Tweens::Move(box, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        world.Frames(c.quarters, 0.25f);
        SCOPED_TRACE("loops " + std::to_string(c.loops) + " after " + std::to_string(c.quarters) + " quarters");
        EXPECT_NEAR(box->Position().x, c.x, 1e-4f);
        EXPECT_EQ(completions, c.completions);
        // The handle is active exactly as long as the completion callback has not run, so an
        // endless tween stays active.
        EXPECT_EQ(move.IsActive(), c.completions == 0);
    }
}

TEST_F(TweenTest, FromFormsSetTheStartAtOnce) {
    Transform* box = MakeObject("box");
    box->SetPosition({1, 0, 0});
    // From swaps the ends: the box jumps to 5 at once and travels back to the 1 it stood at,
    // passing 3 halfway.
    Tweens::Move(box, {5, 0, 0}, 1).SetEase(Ease::Linear).From();
    EXPECT_EQ(box->Position(), Vec3(5, 0, 0));
    world.Frame(0.5f);
    EXPECT_EQ(box->Position(), Vec3(3, 0, 0));

    Transform* relative = MakeObject("relative");
    relative->SetPosition({1, 0, 0});
    // The offset is added before the ends are swapped: the start is 1 + 2 = 3 and the end 1, so
    // the half second played further down brings it to 2.
    Tweens::Move(relative, {2, 0, 0}, 1).SetEase(Ease::Linear).SetRelative().From();
    EXPECT_EQ(relative->Position(), Vec3(3, 0, 0));

    float value = 0;
    // A start given by value leaves the end alone: from 4 to 10, which is 7 halfway.
    Tween to = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10, 1).SetEase(Ease::Linear).From(4.0f);
    EXPECT_EQ(value, 4);
    // A value with the wrong number of components is refused and logged, and the earlier start of
    // 4 stays in force.
    to.From(Vec2(1, 1));
    EXPECT_TRUE(Log::Contains("Tween.From: a value of 2 components for a tween of 1"));
    world.Frame(0.5f);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(relative->Position(), Vec3(2, 0, 0));
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessAskedForRawEulers) {
    Transform* car = MakeObject("car");
    car->SetEulerAngles({0, 350, 0});
    // From 350 to 0 the short way is 10 degrees forward through 360, so halfway is 355; plain
    // interpolation of the numbers would give 175.
    Tweens::Rotate(car, {0, 0, 0}, 1).SetEase(Ease::Linear);
    Transform* shine = MakeObject("shine");
    // Raw angles make a whole turn from 0 to 360. By the short way start and end would be the same
    // rotation and nothing would move.
    Tweens::LocalRotate(shine, {0, 0, 360}, 1, RotateMode::RawEuler).SetEase(Ease::Linear);
    world.Frame(0.5f);
    EXPECT_NEAR(car->EulerAngles().y, 355, 1e-4f);
    EXPECT_NEAR(shine->LocalEulerAngles().z, 180, 1e-4f);
    world.Frame(0.5f);
    EXPECT_EQ(car->EulerAngles(), Vec3(0, 0, 0));
    EXPECT_EQ(shine->LocalEulerAngles(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, SequencePlacesItsPartsInTime) {
    Transform* box = MakeObject("box");
    float value = 0;
    std::vector<std::string> events;
    // Stamps an event with the game time; std::to_string prints six decimals, hence "0.250000" in
    // the expected list.
    auto at = [&](const std::string& what) { events.push_back(what + "@" + std::to_string(Time::time)); };
    // The timeline: the move takes 0 to 1 s with the scale beside it from 0 to 0.5, the interval
    // lasts until 1.5, the callback sits at 1.5 and the value tween fills 1.5 to 2. The inserted
    // callback has an absolute time of 0.25 and adds no length, so the duration is 2.
    Sequence seq = Tweens::CreateSequence()
                       .Append(Tweens::Move(box, {4, 0, 0}, 1).SetEase(Ease::Linear))
                       .Join(Tweens::Scale(box, 3, 0.5f).SetEase(Ease::Linear))
                       .AppendInterval(0.5f)
                       .AppendCallback([&] { at("callback"); })
                       .Append(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10, 0.5f)
                                   .SetEase(Ease::Linear)
                                   .OnComplete([&] { at("value done"); }))
                       .InsertCallback(0.25f, [&] { at("inserted"); })
                       .OnComplete([&] { at("sequence done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "the parts are driven by the sequence";

    world.Frame(0.25f);
    EXPECT_EQ(box->Position(), Vec3(1, 0, 0));
    EXPECT_EQ(box->LocalScale(), Vec3(2));
    world.Frame(0.75f);
    EXPECT_EQ(box->Position(), Vec3(4, 0, 0));
    EXPECT_EQ(box->LocalScale(), Vec3(3));
    // This frame lands exactly on 1.5 s, which fires the callback and leaves the value tween at
    // its start.
    world.Frame(0.5f);
    EXPECT_EQ(value, 0) << "the value tween starts after the interval";
    world.Frame(0.25f);
    EXPECT_EQ(value, 5);
    world.Frame(0.25f);
    EXPECT_EQ(value, 10);
    // At 2 s two completions fall in one frame, and the part reports before the sequence that
    // holds it.
    EXPECT_EQ(events, (std::vector<std::string>{"inserted@0.250000", "callback@1.500000", "value done@2.000000",
                                                "sequence done@2.000000"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST(TweenLoopTest, SequenceLoopsRewindOrPlayBack) {
    // An interval, then a scale from 1 to 3: a restarting loop must put the scale back to 1.
    struct Case {
        LoopType type;
        int quarters;
        float scale;
    };
    // One loop is four quarters. At five quarters a restart is back in the interval with scale 1,
    // while a yoyo has played back to 0.75 s, the middle of the scaling, so 2. At seven the
    // restart is in the middle of the scaling and the yoyo back in the interval.
    const Case cases[] = {{LoopType::Restart, 5, 1}, {LoopType::Restart, 7, 2}, {LoopType::Yoyo, 5, 2},
                          {LoopType::Yoyo, 7, 1}, {LoopType::Yoyo, 8, 1}};
    for (const Case& c : cases) {
        World world;
        Transform* box = MakeObject("box");
        int starts = 0;
        Tweens::CreateSequence()
            .AppendCallback([&] { ++starts; })
            .AppendInterval(0.5f)
            .Append(Tweens::Scale(box, 3, 0.5f).SetEase(Ease::Linear))
            .SetLoops(2, c.type);
        world.Frames(c.quarters, 0.25f);
        SCOPED_TRACE(std::to_string(c.quarters) + " quarters");
        EXPECT_NEAR(box->LocalScale().x, c.scale, 1e-5f);
        // The callback stands at time zero, so a restart passes it again, but a yoyo's second loop
        // reaches it only backwards.
        EXPECT_EQ(starts, c.type == LoopType::Restart ? 2 : 1) << "callbacks fire when passed going forward";
    }
}

TEST_F(TweenTest, KillsFromCallbacksAreSafe) {
    Transform* b = MakeObject("b");
    Transform* c = MakeObject("c");
    int selfDone = 0;
    // The handle is stored before the callback is added, because the callback uses it to kill its
    // own tween while that is completing. The completion must still run just once.
    Tween selfKill = Tweens::Move(MakeObject("a"), {1, 0, 0}, 0.25f);
    selfKill.OnComplete([&] {
        ++selfDone;
        selfKill.Kill();
        selfKill.Kill(true);
    });
    // Left empty at first so that the delayed call can be made before the tween it kills; tweens
    // run in the order they were made, and b must be killed before it has moved.
    Tween later;
    Tweens::DelayedCall(0.25f, [&] {
        later.Kill();
        Tweens::Kill(c);
    });
    later = Tweens::Move(b, {10, 0, 0}, 1);
    Tweens::Scale(c, 2, 1);
    int jumpDone = 0;
    Transform* d = MakeObject("d");
    Tween jump = Tweens::Move(d, {8, 0, 0}, 1).OnComplete([&] { ++jumpDone; });
    // Completes the tween from inside its own update: at a quarter of its time d is already at 8,
    // and the completion has run once.
    jump.OnUpdate([&] { jump.Complete(); });

    world.Frame(0.25f);
    EXPECT_EQ(selfDone, 1);
    EXPECT_EQ(b->Position(), Vec3(0, 0, 0)) << "killed before its turn in the same pass";
    EXPECT_EQ(c->LocalScale(), Vec3(1));
    EXPECT_EQ(d->Position(), Vec3(8, 0, 0));
    EXPECT_EQ(jumpDone, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    Tween survivor;
    Tweens::DelayedCall(0, [&] {
        Tweens::KillAll();
        // Made while the pass is running, so its time starts with the next frame. Had it advanced
        // in this pass, its quarter second would be over and the scale already 3 at the first
        // check.
        survivor = Tweens::Scale(c, 3, 0.25f);
    });
    Tweens::Scale(c, 2, 1);
    world.Frame(0.25f);
    EXPECT_EQ(c->LocalScale(), Vec3(1));
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "a tween made after KillAll stays";
    world.Frame(0.25f);
    EXPECT_EQ(c->LocalScale(), Vec3(3));
}

TEST_F(TweenTest, KillByTargetCanComplete) {
    GameObject* box = GameObject::Create("box");
    Transform* other = MakeObject("other");
    int done = 0;
    Tweens::Move(&box->GetTransform(), {4, 0, 0}, 1).OnComplete([&] { ++done; });
    Tweens::Scale(&box->GetTransform(), 2, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
    Tweens::Move(other, {1, 0, 0}, 1);
    world.Frame(0.25f);
    // The target given is the game object, yet the tweens were made for its transform; both are
    // found. The endless yoyo is still in its first, forward loop, so it ends at scale 2.
    Tweens::Kill(box, true);
    EXPECT_EQ(box->GetTransform().Position(), Vec3(4, 0, 0));
    EXPECT_EQ(box->GetTransform().LocalScale(), Vec3(2)) << "an endless tween ends with its current loop";
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, TweenOfAFreedTargetIsDroppedSilently) {
    GameObject* box = GameObject::Create("box");
    auto* fade = box->AddComponent<FadeTarget>();
    bool called = false;
    Tween move = Tweens::Move(&box->GetTransform(), {1, 0, 0}, 0.5f).OnComplete([&] { called = true; });
    Tweens::Fade(fade, 0, 0.5f).OnComplete([&] { called = true; });
    // The last argument ties the call to the object, so it is dropped together with it.
    Tweens::DelayedCall(0.5f, [&] { called = true; }, box);
    GameObject::Destroy(box);
    // One second, twice the length of the tweens, so a callback that had survived would have run
    // by now.
    world.Frames(4, 0.25f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DeactivationKillsTweensOfTheObjectAndItsComponents) {
    GameObject* panel = GameObject::Create("panel");
    GameObject* image = GameObject::Create("image", panel);
    auto* fade = image->AddComponent<FadeTarget>();
    Tween fading = Tweens::Fade(fade, 0, 1);
    Tween moving = Tweens::Move(&image->GetTransform(), {1, 0, 0}, 1);
    Transform* other = MakeObject("other");
    Tween elsewhere = Tweens::Move(other, {1, 0, 0}, 1);
    world.Frame(0.25f);
    float alpha = fade->alpha;
    // Only the parent is switched off; the tweens belong to its child and to a component of that
    // child, and must end as well.
    panel->SetActive(false);
    EXPECT_FALSE(fading.IsActive());
    EXPECT_FALSE(moving.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    panel->SetActive(true);
    world.Frame(0.25f);
    // Switching the panel on again does not bring the tween back, so the alpha stays where it was.
    EXPECT_EQ(fade->alpha, alpha);
}

// Schedules one call from its first Update and one from its first FixedUpdate, and logs how far
// the clock had moved when each ran. The log pointer has to be set before the first frame.
struct CallScheduler : Component {
    std::vector<std::string>* log = nullptr;
    bool scheduled = false;
    bool scheduledFixed = false;
    void Update() override {
        if (scheduled) return;
        scheduled = true;
        long frame = Time::frameCount;
        // The frame number is captured by value, so the call compares the count at its own run
        // with the one at scheduling.
        Tweens::NextFrame([this, frame] { log->push_back("next frame +" + std::to_string(Time::frameCount - frame)); });
    }
    void FixedUpdate() override {
        if (scheduledFixed) return;
        scheduledFixed = true;
        float step = Time::fixedTime;
        Tweens::NextFixedStep([this, step] {
            // Adding 0.5 before the cast rounds to the nearest millisecond, so a step that comes
            // out as 19.9999 still reads as 20.
            log->push_back("next step +" + std::to_string(static_cast<int>((Time::fixedTime - step) * 1000 + 0.5f)) +
                           "ms");
        });
    }
};

TEST_F(TweenTest, CallsAndFixedTweensKeepTheirClocks) {
    std::vector<std::string> log;
    GameObject::Create("scheduler")->AddComponent<CallScheduler>()->log = &log;
    float firedAt = -1;
    Tweens::DelayedCall(0.1f, [&] { firedAt = Time::time; });
    float value = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.2f).SetEase(Ease::Linear).SetFixedUpdate();

    world.Frame(0.05f); // two fixed steps
    // Two steps of 0.02 s are 0.04 of 0.2 s, a fifth of the way; a tween on the frame clock would
    // stand at 0.25.
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    EXPECT_EQ(log, (std::vector<std::string>{"next step +20ms"}));
    world.Frames(6, 1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"next step +20ms", "next frame +1"}));
    // The frames end at 0.05 s and then every sixtieth later; the third of the six reaches 0.05 +
    // 3/60 = 0.1 s.
    EXPECT_NEAR(firedAt, 0.1f, 1e-4f) << "on the first frame 0.1 s after it was made";
}

TEST_F(TweenTest, FirstCallFromAFixedStepHandlerLeavesTheOtherHandlersAlone) {
    // The manager is made on first use and registers its handlers while the fixed step runs.
    int physicsRuns = 0;
    bool fired = false;
    world.GetScene().AddPhaseHandler(FramePhase::FixedStep, kFixedOrderPhysics, [&] {
        // Only the first run asks for the call, so the handler list grows while it is being
        // walked; the second step then has to deliver the call.
        if (++physicsRuns == 1) Tweens::NextFixedStep([&] { fired = true; });
    });
    world.Frame(0.02f);
    // The growing list must neither skip the running handler nor run it a second time.
    EXPECT_EQ(physicsRuns, 1);
    world.Frame(0.02f);
    EXPECT_TRUE(fired);
}

} // namespace
