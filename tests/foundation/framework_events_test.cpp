#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/framework/EventCenter.h"

using namespace eng;

namespace {

struct Listener {
    int resets = 0;
    std::vector<int> moves;
    void Init() { ++resets; }
    void UpdateMoveNum(int count) { moves.push_back(count); }
};

class EventCenterTest : public ::testing::Test {
protected:
    World world;
    EventCenter* events = EventCenter::GetInstance();
};

TEST_F(EventCenterTest, HandlersAreIdentifiedByOwnerAndOperation) {
    Listener a, b;
    events->AddEventListener("Reset", &a, &Listener::Init);
    events->AddEventListener("Reset", &a, &Listener::Init);
    events->AddEventListener("Reset", &b, &Listener::Init);
    events->EventTrigger("Reset");
    EXPECT_EQ(a.resets, 2) << "added twice, called twice";

    events->RemoveEventListener("Reset", &a, &Listener::Init);
    events->EventTrigger("Reset");
    EXPECT_EQ(a.resets, 3) << "one removal leaves one";
    EXPECT_EQ(b.resets, 2) << "the same operation of another owner is another handler";
}

TEST_F(EventCenterTest, KeyedRemovalTakesTheMostRecentHandlerOfTheKey) {
    std::vector<std::string> calls;
    int key = 0;
    events->AddEventListener("CarMove", &key, [&] { calls.push_back("first"); });
    events->AddEventListener("CarMove", &key, [&] { calls.push_back("second"); });
    events->RemoveEventListener("CarMove", &key);
    events->EventTrigger("CarMove");
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(EventCenterTest, MissingAndEmptyEntriesAreHarmless) {
    Listener a;
    events->RemoveEventListener("Retry", &a, &Listener::Init);
    events->EventTrigger("Retry");
    EXPECT_FALSE(events->eventDic.contains("Retry")) << "removing or triggering creates no entry";

    events->AddEventListener("Retry", &a, &Listener::Init);
    events->RemoveEventListener("Retry", &a, &Listener::Init);
    events->EventTrigger("Retry");
    EXPECT_EQ(a.resets, 0);
    EXPECT_TRUE(events->eventDic.contains("Retry")) << "an entry stays until Clear";
    EXPECT_TRUE(Log::Lines().empty());

    events->Clear();
    EXPECT_TRUE(events->eventDic.empty());
}

TEST_F(EventCenterTest, ChangesMadeDuringATriggerCountFromTheNextOne) {
    int key = 0, selfRemoving = 0, lateAdded = 0;
    events->AddEventListener("ButtonClick", &key, [&] {
        ++selfRemoving;
        events->RemoveEventListener("ButtonClick", &key);
        events->AddEventListener("ButtonClick", &lateAdded, [&] { ++lateAdded; });
    });
    events->EventTrigger("ButtonClick");
    EXPECT_EQ(selfRemoving, 1) << "a handler that removes itself is still called that time";
    EXPECT_EQ(lateAdded, 0) << "a handler added during the trigger waits for the next";
    events->EventTrigger("ButtonClick");
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(lateAdded, 1);
}

TEST_F(EventCenterTest, TypedEventsPassTheirValueAndRefuseOtherKinds) {
    Listener a;
    std::vector<float> progress;
    events->AddEventListener("MoveNum", &a, &Listener::UpdateMoveNum);
    events->AddEventListener<float>("进度条更新", &progress, [&](float p) { progress.push_back(p); });
    events->EventTrigger("MoveNum", 1);
    events->EventTrigger("MoveNum", 2);
    events->EventTrigger("进度条更新", 0.5f);
    EXPECT_EQ(a.moves, (std::vector<int>{1, 2}));
    EXPECT_EQ(progress, std::vector<float>{0.5f});

    events->EventTrigger("MoveNum");
    events->EventTrigger("MoveNum", 2.5f);
    events->AddEventListener("MoveNum", &a, &Listener::Init);
    events->EventTrigger("MoveNum", 3);
    EXPECT_EQ(a.moves, (std::vector<int>{1, 2, 3})) << "calls with another payload kind are ignored";
    EXPECT_EQ(a.resets, 0);
    EXPECT_EQ(Log::Lines().size(), 3u);
    EXPECT_TRUE(Log::Contains("Event 'MoveNum' carries another kind of payload; call ignored"));
}

TEST_F(EventCenterTest, AFreshWorldStartsWithNoEntries) {
    Listener a;
    events->AddEventListener("Reset", &a, &Listener::Init);
    World next;
    EXPECT_TRUE(EventCenter::GetInstance()->eventDic.empty());
}

} // namespace
