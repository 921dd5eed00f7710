/*
 * Exercises the event bus: adding and removing handlers, triggering with and without a value, and
 * the lifetime of the connections that adding returns. A handler is identified by its event name,
 * its owner's address and, for member functions, the operation. A connection owns its handler's
 * place in the bus, so the tests keep each one in a variable for as long as the handler should
 * stay. The later tests change the bus from inside a running trigger.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/framework/EventCenter.h"

using namespace eng;

namespace {

// Counts calls through two operations of different signatures, one without a value and one taking
// an int, so a test can tell which kind of event reached it.
struct Listener {
    int resets = 0;
    std::vector<int> moves;
    void Init() { ++resets; }
    void UpdateMoveNum(int count) { moves.push_back(count); }
};

class EventCenterTest : public ::testing::Test {
protected:
    // Declared before events because members are initialised in order and the bus belongs to the
    // current world: fetched earlier, it would not be this world's.
    World world;
    EventCenter* events = EventCenter::GetInstance();
};

TEST_F(EventCenterTest, HandlersAreIdentifiedByOwnerAndOperation) {
    Listener a, b;
    const EventConnection a1 = events->AddEventListener("Reset", &a, &Listener::Init);
    const EventConnection a2 = events->AddEventListener("Reset", &a, &Listener::Init);
    const EventConnection b1 = events->AddEventListener("Reset", &b, &Listener::Init);
    events->EventTrigger("Reset");
    EXPECT_EQ(a.resets, 2) << "added twice, called twice";

    // Takes out one of a's two equal handlers. The next trigger therefore raises a from 2 to 3,
    // and b from 1 to 2.
    events->RemoveEventListener("Reset", &a, &Listener::Init);
    events->EventTrigger("Reset");
    EXPECT_EQ(a.resets, 3) << "one removal leaves one";
    EXPECT_EQ(b.resets, 2) << "the same operation of another owner is another handler";
}

TEST_F(EventCenterTest, KeyedRemovalTakesTheMostRecentHandlerOfTheKey) {
    std::vector<std::string> calls;
    // Only the address of key matters, as the identity that a lambda cannot give by itself; its
    // value is not read.
    int key = 0;
    const EventConnection first = events->AddEventListener("CarMove", &key, [&] { calls.push_back("first"); });
    const EventConnection second = events->AddEventListener("CarMove", &key, [&] { calls.push_back("second"); });
    events->RemoveEventListener("CarMove", &key);
    events->EventTrigger("CarMove");
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(EventCenterTest, MissingAndEmptyEntriesAreHarmless) {
    Listener a;
    // Neither call has an entry to work on yet, which is what the check on eventDic below relies
    // on.
    events->RemoveEventListener("Retry", &a, &Listener::Init);
    events->EventTrigger("Retry");
    EXPECT_FALSE(events->eventDic.contains("Retry")) << "removing or triggering creates no entry";

    const EventConnection retry = events->AddEventListener("Retry", &a, &Listener::Init);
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
    // Lives outside the handler so that the new connection outlasts the call. Held in a local of
    // the lambda, it would drop the added handler as soon as the lambda returned.
    EventConnection late;
    const EventConnection click = events->AddEventListener("ButtonClick", &key, [&] {
        ++selfRemoving;
        events->RemoveEventListener("ButtonClick", &key);
        // Registered under a different key, so the removal by &key just above cannot take this
        // handler instead.
        late = events->AddEventListener("ButtonClick", &lateAdded, [&] { ++lateAdded; });
    });
    events->EventTrigger("ButtonClick");
    EXPECT_EQ(selfRemoving, 1) << "a handler that removes itself is still called that time";
    EXPECT_EQ(lateAdded, 0) << "a handler added during the trigger waits for the next";
    // The first handler is gone by now and the late one is in, so the counts change places:
    // selfRemoving stays at 1 and lateAdded rises to 1.
    events->EventTrigger("ButtonClick");
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(lateAdded, 1);
}

TEST_F(EventCenterTest, TypedEventsPassTheirValueAndRefuseOtherKinds) {
    Listener a;
    std::vector<float> progress;
    const EventConnection moves = events->AddEventListener("MoveNum", &a, &Listener::UpdateMoveNum);
    const EventConnection loading =
        events->AddEventListener<float>("进度条更新", &progress, [&](float p) { progress.push_back(p); });
    events->EventTrigger("MoveNum", 1);
    events->EventTrigger("MoveNum", 2);
    events->EventTrigger("进度条更新", 0.5f);
    EXPECT_EQ(a.moves, (std::vector<int>{1, 2}));
    EXPECT_EQ(progress, std::vector<float>{0.5f});

    // Three mismatches follow: a trigger with no value, one with a float, and a listener that
    // takes no value. Each logs one line, which gives the count of 3 below, and the int trigger
    // after them shows that the event still works.
    events->EventTrigger("MoveNum");
    events->EventTrigger("MoveNum", 2.5f);
    const EventConnection refused = events->AddEventListener("MoveNum", &a, &Listener::Init);
    EXPECT_FALSE(refused.Connected());
    events->EventTrigger("MoveNum", 3);
    EXPECT_EQ(a.moves, (std::vector<int>{1, 2, 3})) << "calls with another payload kind are ignored";
    EXPECT_EQ(a.resets, 0);
    EXPECT_EQ(Log::Lines().size(), 3u);
    EXPECT_TRUE(Log::Contains("Event 'MoveNum' carries another kind of payload; call ignored"));
}

TEST_F(EventCenterTest, AFreshWorldStartsWithNoEntries) {
    Listener a;
    EventConnection reset = events->AddEventListener("Reset", &a, &Listener::Init);
    // Made while the fixture's world still exists. The bus is looked up again afterwards, because
    // the manager of the new world is another one.
    World next;
    EXPECT_TRUE(EventCenter::GetInstance()->eventDic.empty());
    EXPECT_FALSE(reset.Connected());
    // The handler went with the old entries, so disconnecting late has to be harmless; an owner
    // may well outlive the bus it was registered with.
    reset.Disconnect();
}

// A listener that keeps its connection as a member, as the scene components do.
struct Member {
    explicit Member(int& calls) : calls(calls) {
        connection = EventCenter::GetInstance()->AddEventListener("Reset", this, &Member::Init);
    }
    void Init() { ++calls; }
    // A reference to the test's own counter, so the number of calls can still be read after the
    // Member is destroyed.
    int& calls;
    EventConnection connection;
};

TEST_F(EventCenterTest, AConnectionTakesItsHandlerOutWhenItsOwnerGoes) {
    int calls = 0;
    auto member = std::make_unique<Member>(calls);
    Listener kept;
    const EventConnection other = events->AddEventListener("Reset", &kept, &Listener::Init);
    events->EventTrigger("Reset");
    // Destroys the Member and with it the connection, which takes the handler out without any
    // explicit removal. The second trigger reaches only kept, so calls stays at 1.
    member.reset();
    events->EventTrigger("Reset");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(kept.resets, 2);
    EXPECT_EQ(events->ListenerCount("Reset"), 1u);

    // The count goes from 1 to 2 here, stays at 2 through the move, since only the ownership
    // changes hands, and is back to 1 once taker is overwritten.
    EventConnection moved = events->AddEventListener("Reset", &kept, &Listener::Init);
    EventConnection taker = std::move(moved);
    EXPECT_FALSE(moved.Connected());
    EXPECT_TRUE(taker.Connected());
    taker = EventConnection();
    EXPECT_EQ(events->ListenerCount("Reset"), 1u) << "assigning over a connection drops its handler";

    const EventConnection typed = events->AddEventListener<int>("MoveNum", &kept, [](const int&) {});
    events->RemoveEventListener<int>("MoveNum", &kept);
    EXPECT_FALSE(typed.Connected()) << "removed by identity: the connection has nothing left to do";
}

TEST_F(EventCenterTest, AHandlerWhoseConnectionGoesDuringATriggerIsNotCalledThatTime) {
    int calls = 0, disconnectedCalls = 0;
    std::unique_ptr<Member> member;
    EventConnection disconnected;
    // Has to be registered before the other two, since handlers run in the order they were added
    // and this one must act before their turn comes.
    const EventConnection first = events->AddEventListener("Reset", this, [&] {
        member.reset();
        // Unlike the reset above, the connection object lives on here. Destroying a connection
        // stops its handler at once, while Disconnect lets the running trigger finish with it.
        disconnected.Disconnect();
    });
    disconnected = events->AddEventListener("Reset", &disconnectedCalls, [&] { ++disconnectedCalls; });
    member = std::make_unique<Member>(calls);
    events->EventTrigger("Reset");
    EXPECT_EQ(calls, 0) << "its owner is gone";
    EXPECT_EQ(disconnectedCalls, 1) << "a plain disconnect counts from the next trigger, as a removal";
    events->EventTrigger("Reset");
    EXPECT_EQ(disconnectedCalls, 1);
}

TEST_F(EventCenterTest, AHandlerMayClearTheBusItIsCalledFrom) {
    int after = 0;
    // Clearing empties the dictionary while the trigger is going through its handlers, so the
    // trigger cannot depend on the entry still being there.
    const EventConnection clearing = events->AddEventListener("Reset", this, [&] { events->Clear(); });
    const EventConnection later = events->AddEventListener("Reset", &after, [&] { ++after; });
    events->EventTrigger("Reset");
    EXPECT_EQ(after, 1) << "the list read at the start is called to its end";
    EXPECT_TRUE(events->eventDic.empty());
    EXPECT_FALSE(later.Connected());
}

} // namespace
