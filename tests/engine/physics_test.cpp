/*
 * Places boxes in a small world, runs it by fixed steps and compares the contacts, triggers and
 * query results with what the boxes' geometry demands. The fixture owns the current world; its
 * helpers create objects there, and a logging component on an object with a rigid body collects
 * the names of what it touches. Contacts arrive only while the world steps, so a test moves
 * something, steps, then reads the log, whereas ray and overlap queries must see a change at once.
 * Layer names live outside the world and outlast it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace eng;

namespace {

// Writes down every contact and trigger its object is told about, and checks on each event the
// rules that Component.h promises to a contact callback.
struct ContactLog : Component {
    std::vector<std::string> collisions; // the other collider's object name
    std::vector<std::string> triggers;
    // Filled together with collisions, so the same index in both lists means the same event.
    std::vector<Collision> details; // kept against the rule, for the checks of the tests below

    // A failed assertion leaves before anything is recorded, so a malformed event also shows up as
    // a missing entry in the test's list.
    void OnCollisionEnter(const Collision& c) override {
        CheckDelivery();
        ASSERT_NE(c.collider, nullptr);
        ASSERT_NE(c.thisCollider, nullptr);
        EXPECT_FALSE(c.collider->isTrigger || c.thisCollider->isTrigger) << "a solid pair only";
        EXPECT_TRUE(c.collider->IsActiveAndEnabled() && c.thisCollider->IsActiveAndEnabled()) << "both in the world";
        EXPECT_EQ(c.thisCollider->AttachedRigidbody(), Body()) << "told about a collider of its own body";
        EXPECT_EQ(c.rigidbody, c.collider->AttachedRigidbody());
        // With a rigid body the contact's object is the one that carries the body, which may be a
        // parent of the collider's object; without one it is the collider's own.
        EXPECT_EQ(c.gameObject, c.rigidbody ? c.rigidbody->GetGameObject() : c.collider->GetGameObject());
        EXPECT_FALSE(c.contacts.empty());
        for (const ContactPoint& p : c.contacts) {
            EXPECT_NEAR(glm::length(p.normal), 1, 1e-4f) << "unit normals";
            EXPECT_LT(p.separation, PhysicsWorld::kTouchDepth) << "touching, not only meeting";
        }
        // The name is taken from the collider's object, not from c.gameObject: a hit on "block"
        // below "obstacle" is logged as "block".
        collisions.push_back(c.collider->GetGameObject()->name);
        details.push_back(c);
    }
    void OnTriggerEnter(Collider* other) override {
        CheckDelivery();
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(other->IsActiveAndEnabled()) << "the other side is in the world";
        // The other collider may be solid when the trigger is on our side, as when a car enters a
        // zone that has a body.
        EXPECT_TRUE(other->isTrigger || HasTrigger()) << "a trigger on either side";
        triggers.push_back(other->GetGameObject()->name);
    }

private:
    // Looks on its own object only, so a log has to sit beside the rigid body and not on a child
    // that carries a collider.
    Rigidbody* Body() const { return GetGameObject()->GetComponent<Rigidbody>(); }
    bool HasTrigger() const {
        for (Collider* c : GetGameObject()->GetComponentsInChildren<Collider>(true))
            if (c->isTrigger && c->AttachedRigidbody() == Body()) return true;
        return false;
    }
    // These are expectations, not assertions: a broken rule fails the test, yet the event is still
    // logged and the later comparison still tells something.
    void CheckDelivery() const {
        EXPECT_TRUE(Time::inFixedStep) << "contacts come in the fixed step";
        EXPECT_TRUE(IsActiveAndEnabled()) << "only live components hear of contacts";
        EXPECT_NE(Body(), nullptr) << "only a side with a rigid body hears of contacts";
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = Time::fixedDeltaTime;

    // The layers as a game names them.
    PhysicsTest() {
        // Set before the world is built and not repeated in Fresh, since the names stay from one
        // world to the next.
        LayerMask::SetName(8, "Moveable");
        LayerMask::SetName(9, "Obstacle");
        world.emplace();
    }
    // A table case starts over in a new world.
    void Fresh() {
        // The old world goes before its successor is built, so the table tests create their
        // objects again after this call and keep no pointer across it.
        world.reset();
        world.emplace();
    }

    // Optional so that the layers can be named before the world exists and a table case can
    // replace it.
    std::optional<World> world;

    static BoxCollider* Box(const std::string& name, Vec3 position, Vec3 size = Vec3(1), GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        // The parent is already set, so this is a position in the world whatever the parent's
        // place or scale. The size is the box's own and does grow with the parent's scale.
        o->GetTransform().SetPosition(position);
        BoxCollider* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // A box with a rigid body that logs what it touches.
    static ContactLog* Body(const std::string& name, Vec3 position, Vec3 size = Vec3(1)) {
        BoxCollider* box = Box(name, position, size);
        // Kinematic, so velocity does not move it and it stays where a test puts it.
        box->GetGameObject()->AddComponent<Rigidbody>()->isKinematic = true;
        return box->GetGameObject()->AddComponent<ContactLog>();
    }
    static void MoveTo(Component* c, Vec3 position) { c->GetTransform()->SetPosition(position); }
    // Each frame lasts exactly one fixed step, so the count of frames is also the count of contact
    // steps.
    void Step(int steps = 1) { world->Frames(steps, kStep); }
};

TEST_F(PhysicsTest, ContactBeginsOncePerPairAndAgainAfterSeparating) {
    ContactLog* car = Body("car", {0, 0, 0});
    ContactLog* other = Body("other", {0.9f, 0, 0});
    // The wall spans x from -1 to 0 and z from 0.4 to 1.4. It reaches 0.1 into the car but stays
    // 0.4 short of the other box in x, which is why the other's log holds only the car.
    BoxCollider* wall = Box("wall", {-0.5f, 0, 0.9f});
    Step(3);
    // Three steps with nothing moving would show a repeated report.
    EXPECT_EQ(car->collisions, (std::vector<std::string>{"other", "wall"})) << "once per pair, in creation order";
    EXPECT_EQ(other->collisions, (std::vector<std::string>{"car"})) << "both sides with a body hear of it";
    ASSERT_FALSE(car->details.empty());
    const Collision& hit = car->details[0];
    EXPECT_EQ(hit.gameObject, other->GetGameObject());
    EXPECT_EQ(hit.rigidbody, other->GetGameObject()->GetComponent<Rigidbody>());
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.x, -1, 1e-5f) << "the normal points from the other box toward ours";
    EXPECT_LT(hit.contacts[0].separation, 0);
    // The same contact told to the other side carries the opposite normal.
    EXPECT_NEAR(other->details[0].contacts[0].normal.x, 1, 1e-5f);

    MoveTo(other, {5, 0, 0});
    MoveTo(wall, {0, 0, 5});
    // This step sees both pairs apart and so ends them. The wall stays away, so only the other box
    // can begin again.
    Step();
    MoveTo(other, {0.9f, 0, 0});
    // The second step holds the touch and must add nothing.
    Step(2);
    EXPECT_EQ(car->collisions, (std::vector<std::string>{"other", "wall", "other"}));
    EXPECT_EQ(other->collisions, (std::vector<std::string>{"car", "car"}));
}

TEST_F(PhysicsTest, BoxThatShrinksApartBeginsAgainOnTheNextTouch) {
    // A car that grows in with an overshoot touches the road's trigger for a moment; once back at
    // its size it is apart, and driving in is a new touch.
    ContactLog* car = Body("car", {1.5f, 0, 0}, {2.9f, 1, 1});
    BoxCollider* road = Box("road", {-1.5f, 0, 0}, {3, 1, 3});
    road->isTrigger = true;
    // The car's left side is at 1.5 - 1.45 = 0.05, just clear of the road's edge at 0. Scaled by
    // 1.05 its half length is 1.5225 and the side reaches -0.0225, inside the trigger.
    car->GetTransform()->SetLocalScale(Vec3(1.05f));
    Step(2);
    car->GetTransform()->SetLocalScale(Vec3(1));
    // Back at its size the gap is 0.05 again. The pair must end here through the scale alone, for
    // the position has not changed.
    Step(2);
    ASSERT_EQ(car->triggers, (std::vector<std::string>{"road"}));
    // Now the side is at 1.2 - 1.45 = -0.25, which has to count as a second entry.
    MoveTo(car, {1.2f, 0, 0});
    Step();
    EXPECT_EQ(car->triggers, (std::vector<std::string>{"road", "road"}));
}

TEST_F(PhysicsTest, PairsWithoutABodyAreNotReported) {
    ContactLog* log = Box("wall", {0, 0, 0})->GetGameObject()->AddComponent<ContactLog>();
    // The two overlap by half a unit, so only the missing rigid body keeps the log empty.
    Box("other wall", {0.5f, 0, 0});
    Step(2);
    EXPECT_TRUE(log->collisions.empty());
    // A body that comes to a wall standing still counts from the next step.
    log->GetGameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    // Neither box moves here: adding the body alone must bring the standing pair into the contact
    // step.
    Step(2);
    EXPECT_EQ(log->collisions, (std::vector<std::string>{"other wall"}));
}

TEST_F(PhysicsTest, TriggersReportTriggerEnterOnly) {
    ContactLog* car = Body("car", {0, 0, 0});
    BoxCollider* road = Box("road", {5, 0, 0}, {2, 1, 2});
    road->isTrigger = true;
    ContactLog* zone = Body("zone", {-5, 0, 0});
    zone->GetGameObject()->GetComponent<BoxCollider>()->isTrigger = true;
    // A step with everything apart, so that what is logged later comes from the moves.
    Step();
    MoveTo(car, {4.5f, 0, 0});
    Step(2);
    // The car now spans -5 to -4 and the zone -5.5 to -4.5. Both have bodies, so both logs get an
    // entry, whereas the road without a body only appeared in the car's.
    MoveTo(car, {-4.5f, 0, 0});
    Step();
    EXPECT_EQ(car->triggers, (std::vector<std::string>{"road", "zone"}));
    EXPECT_EQ(zone->triggers, (std::vector<std::string>{"car"})) << "a trigger with a body hears of what enters";
    EXPECT_TRUE(car->collisions.empty());
    EXPECT_TRUE(zone->collisions.empty());
}

TEST_F(PhysicsTest, ColliderThatLeavesTheWorldLeavesItsPairs) {
    struct Case {
        const char* name;
        void (*leave)(BoxCollider*);
        void (*back)(BoxCollider*);
    };
    const Case cases[] = {
        {"disabled", [](BoxCollider* c) { c->SetEnabled(false); }, [](BoxCollider* c) { c->SetEnabled(true); }},
        {"deactivated", [](BoxCollider* c) { c->GetGameObject()->SetActive(false); },
         [](BoxCollider* c) { c->GetGameObject()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Far away at first, so that the wall is already absent when the car arrives.
        ContactLog* car = Body("car", {20, 0, 0});
        BoxCollider* wall = Box("wall", {0, 0, 0});
        c.leave(wall);
        MoveTo(car, {0.6f, 0, 0});
        Step(2);
        EXPECT_TRUE(car->collisions.empty()) << "an absent collider gives no contact";
        RaycastHit hit;
        // With the wall present this ray would hit it after 4.5. The car spans x from 0.1 to 1.1
        // and cannot be hit in its place.
        EXPECT_FALSE(Physics::Raycast({{0, 0, -5}, {0, 0, 1}}, hit, 10, 1 << 0)) << "nor a ray hit";
        // The query spans x from -0.4 to -0.2, which only the wall would fill.
        EXPECT_TRUE(Physics::OverlapBox({-0.3f, 0, 0}, Vec3(0.1f)).empty()) << "nor an overlap";

        c.back(wall);
        Step();
        EXPECT_EQ(car->collisions, (std::vector<std::string>{"wall"}));
        c.leave(wall);
        // A step while the wall is away; the return after it must count as a new touch.
        Step();
        c.back(wall);
        Step();
        EXPECT_EQ(car->collisions, (std::vector<std::string>{"wall", "wall"})) << "a pair that left touches anew";
        // Left and returned between two steps, so comparing the state at one step with the next
        // would show no change. The leaving itself must end the pair.
        c.leave(wall);
        c.back(wall);
        Step();
        EXPECT_EQ(car->collisions.size(), 3u) << "even when it comes back before the next step";
    }
}

TEST_F(PhysicsTest, DestroyedColliderLeavesTheWorld) {
    ContactLog* car = Body("car", {0, 0, 0});
    BoxCollider* wall = Box("wall", {0.5f, 0, 0});
    Step();
    // The move and the new size are still fresh when the object is destroyed, so a change waiting
    // to be taken up must not bring the collider back.
    MoveTo(wall, {0.4f, 0, 0});
    wall->SetSize(Vec3(1.1f));
    GameObject::Destroy(wall->GetGameObject());
    Step();
    // The wall would have reached 0.4 + 0.55 = 0.95, into a query that starts at 0.8. The car ends
    // at 0.5, so a result could only be the destroyed wall.
    EXPECT_TRUE(Physics::OverlapBox({0.9f, 0, 0}, Vec3(0.1f)).empty()) << "moved and resized in its last frame";
    // A new wall under the same name must be reported as a new pair, not taken for the old one.
    Box("wall", {0.5f, 0, 0});
    Step();
    EXPECT_EQ(car->collisions, (std::vector<std::string>{"wall", "wall"}));
}

TEST_F(PhysicsTest, CallbackThatDisablesTheOtherColliderStopsItsDelivery) {
    struct Remover : Component {
        void OnCollisionEnter(const Collision& c) override { c.collider->SetEnabled(false); }
    };
    // This side must be told first for the test to mean anything: its callback removes b's
    // collider while b's own report of the same contact is still to come.
    Body("a", {0, 0, 0})->GetGameObject()->AddComponent<Remover>();
    ContactLog* b = Body("b", {0.5f, 0, 0});
    Step();
    EXPECT_TRUE(b->collisions.empty());
    // Only b reaches from 0.8 to 1.0, so the query shows that the disabling took effect at once.
    EXPECT_TRUE(Physics::OverlapBox({0.9f, 0, 0}, Vec3(0.1f)).empty());
}

// The world only looks again at colliders that changed: each way a collider's world box can
// change is seen, the transforms above it and its own box included.
TEST_F(PhysicsTest, QueriesFollowEveryChangeOfAColliderAndItsParents) {
    GameObject* rig = GameObject::Create("rig");
    GameObject* arm = GameObject::Create("arm", rig);
    BoxCollider* box = Box("box", {0, 0, 0}, Vec3(1), arm);
    // Exactly one result is asked for, so a collider found twice, by its old and its new place,
    // fails too.
    auto at = [](Vec3 p) { return Physics::OverlapBox(p, Vec3(0.1f)).size() == 1; };
    // The only step in this test. The queries after it have to notice the changes without one.
    Step();
    EXPECT_TRUE(at({0, 0, 0}));
    rig->GetTransform().SetPosition({3, 0, 0});
    EXPECT_TRUE(at({3, 0, 0})) << "the grandparent moved";
    EXPECT_FALSE(at({0, 0, 0}));
    arm->GetTransform().SetLocalEulerAngles({0, 90, 0});
    // Turned by 90 degrees, the arm's z axis points along the world's x, so two units inside it
    // give x = 3 + 2 = 5.
    box->GetTransform()->SetLocalPosition({0, 0, 2});
    EXPECT_TRUE(at({5, 0, 0})) << "the parent turned, the box moved inside it";
    // The scale doubles the box's offset as well as its size: x = 3 + 2 * 2 = 7.
    arm->GetTransform().SetLocalScale(Vec3(2));
    EXPECT_TRUE(at({7, 0, 0})) << "the parent grew";
    // The centre is scaled and turned like the offset and adds 2 * 1 to x, giving 9.
    box->SetCenter({0, 0, 1});
    EXPECT_TRUE(at({9, 0, 0})) << "the box moved on its object";
    // The half width becomes 1.5 * 2 = 3, which covers z = 2.8; before, it was 1 and ended far
    // short of that.
    box->SetSize(Vec3(3));
    EXPECT_TRUE(at({9, 0, 2.8f})) << "the box grew";
    // With false the local values are kept, not the place in the world. Without the parents' turn
    // and scale, local z = 2 and centre z = 1 give z = 3.
    box->GetTransform()->SetParent(nullptr, false);
    EXPECT_TRUE(at({0, 0, 3})) << "the box left its parents";
    GameObject* cart = GameObject::Create("cart");
    box->GetTransform()->SetParent(&cart->GetTransform(), false);
    EXPECT_TRUE(at({0, 0, 3}));
    // The old parent moves first; a box still tied to it would be carried away from x = 0.
    rig->GetTransform().SetPosition({-3, 0, 0});
    cart->GetTransform().SetPosition({0, 5, 0});
    EXPECT_TRUE(at({0, 5, 3})) << "the box follows its new parent, not its old one";
}

TEST_F(PhysicsTest, ContactStepSeesABoxChangedThroughItsSetters) {
    ContactLog* car = Body("car", {0, 0, 0});
    BoxCollider* wall = Box("wall", {2, 0, 0});
    Step(2);
    // The half length becomes 1.7, so the wall's side moves from 1.5 to 2 - 1.7 = 0.3, past the
    // car's side at 0.5.
    wall->SetSize({3.4f, 1, 1});
    Step();
    EXPECT_EQ(car->collisions, (std::vector<std::string>{"wall"})) << "grown into the car";
    // The object stays at x = 2 and only its box moves: the side is now at 4 - 1.7 = 2.3, so the
    // pair ends.
    wall->SetCenter({2, 0, 0});
    Step();
    // The box is centred at 0.5 and spans -1.2 to 2.2, over the car again.
    wall->SetCenter({-1.5f, 0, 0});
    Step();
    EXPECT_EQ(car->collisions, (std::vector<std::string>{"wall", "wall"})) << "moved away on its object and back";
}

TEST_F(PhysicsTest, BodyOnTheParentReceivesTheChildrensContacts) {
    GameObject* car = GameObject::Create("car");
    car->AddComponent<Rigidbody>();
    ContactLog* carLog = car->AddComponent<ContactLog>();
    BoxCollider* body = Box("body", {0, 0, 0}, Vec3(1), car);
    // Sits on the object with the collider but without a body. It must hear nothing, since events
    // go to the object that carries the body.
    ContactLog* childLog = body->GetGameObject()->AddComponent<ContactLog>();

    GameObject* obstacle = GameObject::Create("obstacle");
    obstacle->AddComponent<Rigidbody>()->isKinematic = true;
    obstacle->GetTransform().SetPosition({3, 0, 0});
    BoxCollider* block = Box("block", {3, 0, 0}, Vec3(1), obstacle);
    Step();
    // Only the parent is moved. Its collider is carried along to span 2 to 3 and meets the block,
    // which begins at 2.5.
    car->GetTransform().SetPosition({2.5f, 0, 0});
    Step();
    ASSERT_EQ(carLog->collisions, (std::vector<std::string>{"block"}));
    EXPECT_EQ(carLog->details[0].gameObject, obstacle) << "the contact's object is the other body's";
    EXPECT_EQ(carLog->details[0].thisCollider, body);
    EXPECT_EQ(carLog->details[0].collider, block);
    EXPECT_TRUE(childLog->collisions.empty());
}

TEST_F(PhysicsTest, BoxesTouchOnlyWhenTheyOverlap) {
    struct Case {
        const char* name;
        Vec3 carPosition;
        float carYaw;
        Vec3 otherPosition;
        float yaw;
        float parentScale;
        bool touches;
    };
    // A box turned by 45 degrees reaches 0.7071 from its centre. At 1.2 its corner is at 0.4929,
    // just inside the car's side at 0.5; at 1.25 it is at 0.5429, outside. The pair turned by 30
    // degrees lies one unit apart along its own x axis, (0.8660, -0.5), so the faces only meet. A
    // parent scaled by 2 makes the half size 1, and 1.4 - 1 = 0.4 is inside.
    const Case cases[] = {
        {"apart", {0, 0, 0}, 0, {1.1f, 0, 0}, 0, 1, false},
        {"faces meet", {0, 0, 0}, 0, {1, 0, 0}, 0, 1, false},
        {"faces meet off the origin", {3.25f, 0, 6.75f}, 0, {3.25f, 0, 7.75f}, 0, 1, false},
        {"faces meet, both turned", {3.7f, 0, 7.4f}, 30, {4.5660254f, 0, 6.9f}, 30, 1, false},
        {"overlap by a hundredth", {0, 0, 0}, 0, {0.99f, 0, 0}, 0, 1, true},
        {"corner in by a hundredth", {0, 0, 0}, 0, {1.2f, 0, 0}, 45, 1, true},
        {"corner short", {0, 0, 0}, 0, {1.25f, 0, 0}, 45, 1, false},
        {"parent scale applies", {0, 0, 0}, 0, {1.4f, 0, 0}, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        ContactLog* car = Body("car", c.carPosition);
        car->GetTransform()->SetEulerAngles({0, c.carYaw, 0});
        GameObject* parent = GameObject::Create("parent");
        parent->GetTransform().SetLocalScale(Vec3(c.parentScale));
        BoxCollider* other = Box("other", c.otherPosition, Vec3(1), parent);
        other->GetTransform()->SetEulerAngles({0, c.yaw, 0});
        Step(2);
        EXPECT_EQ(car->collisions.size(), c.touches ? 1u : 0u);
        // The query has the other box's own place, size and turn, so it finds that box in each
        // case. The car is the second result when the two touch.
        EXPECT_EQ(Physics::OverlapBox(c.otherPosition, Vec3(0.5f * c.parentScale), QuatFromEuler({0, c.yaw, 0}))
                      .size(),
                  c.touches ? 2u : 1u)
            << "the overlap query agrees with the contacts";
    }
}

TEST_F(PhysicsTest, DrivenBoxReportsTheContactInTheStepItFirstOverlaps) {
    struct Driver : Component {
        int steps = 0;
        float contactX = -1;
        int contactStep = -1;
        void FixedUpdate() override {
            // Counted before the move, so in the callback the number is that of the step now
            // running.
            ++steps;
            auto* rb = GetGameObject()->GetComponent<Rigidbody>();
            rb->MovePosition(rb->Position() + Vec3(20 * Time::fixedDeltaTime, 0, 0));
        }
        void OnCollisionEnter(const Collision&) override {
            // Keeps the first contact only; later ones would overwrite the step and place being
            // checked.
            if (contactStep < 0) {
                contactStep = steps;
                contactX = GetTransform()->Position().x;
            }
        }
    };
    BoxCollider* car = Box("car", {0, 0, 0});
    car->GetGameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    Driver* driver = car->GetGameObject()->AddComponent<Driver>();
    // The block's side is at 2.8 and the car's half length is 0.5, so they overlap past x = 2.3.
    // At 0.4 a step the fifth step ends at 2.0 and the sixth at 2.4. A contact reported a step
    // late would give 7 and 2.8.
    Box("block", {3.3f, 0, 0});
    Step(10);
    EXPECT_EQ(driver->contactStep, 6) << "x = 2.4 is the first position past 2.3";
    EXPECT_NEAR(driver->contactX, 2.4f, 1e-4f);
}

TEST_F(PhysicsTest, VelocityMovesOnlyBodiesThatAreNotKinematic) {
    GameObject* free = GameObject::Create("free");
    Rigidbody* freeBody = free->AddComponent<Rigidbody>();
    freeBody->velocity = {5, 0, 0};
    // Radians per second: ten steps of 0.02 s make 0.2 s, so pi turns it by 0.2 * 180 = 36
    // degrees. In the same time the velocity of 5 moves it by 1.
    freeBody->angularVelocity = {0, kPi, 0};
    GameObject* held = GameObject::Create("held");
    Rigidbody* heldBody = held->AddComponent<Rigidbody>();
    heldBody->isKinematic = true;
    heldBody->velocity = {5, 0, 0};
    Step(10);
    EXPECT_NEAR(free->GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(free->GetTransform().EulerAngles().y, 36.0f, 1e-3f);
    // Compared exactly, because a kinematic body must not be moved at all, not even by a rounding
    // error.
    EXPECT_EQ(held->GetTransform().Position(), Vec3(0));
}

TEST_F(PhysicsTest, RayFindsTheNearestBoxOnTheMaskedLayers) {
    BoxCollider* car = Box("car", {0, 0, 5});
    car->GetGameObject()->layer = 8;
    BoxCollider* rock = Box("rock", {0.2f, 0, 10});
    rock->GetGameObject()->layer = 9;
    rock->GetTransform()->SetEulerAngles({0, 90, 0});
    BoxCollider* road = Box("road", {0, 0, 2});
    road->isTrigger = true;
    const Ray ray{{0, 0, 0}, {0, 0, 1}};

    RaycastHit hit;
    // The last argument leaves triggers out. The road's face at 1.5 is nearer than the car's at
    // 4.5 and would win otherwise.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, LayerMask::kAll, false));
    EXPECT_EQ(hit.collider, car);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5f);

    // The mask leaves out the car in front and the road. Turned by 90 degrees, the rock still
    // shows a face at 9.5, and the ray passes 0.2 beside its centre.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, LayerMask::GetMask({"Obstacle"})));
    EXPECT_EQ(hit.collider, rock);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-5f);

    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, road) << "triggers are hit unless asked otherwise";
    EXPECT_FALSE(Physics::Raycast(ray, hit, 4.4f, 1 << 8)) << "the car lies beyond the distance";
    EXPECT_FALSE(Physics::Raycast({{0, 0, 5}, {0, 0, 1}}, hit, 3, 1 << 8)) << "a box holding the origin is not hit";

    // Puts the car behind the rock, so the order by distance, 9.5 then 19.5, is the reverse of the
    // order of creation.
    car->GetTransform()->SetPosition({0, 0, 20});
    std::vector<RaycastHit> all =
        Physics::RaycastAll(ray, Physics::kInfinity, LayerMask::GetMask({"Moveable", "Obstacle"}));
    ASSERT_EQ(all.size(), 2u) << "queries see the moved box at once";
    EXPECT_EQ(all[0].collider, rock);
    EXPECT_EQ(all[1].collider, car);

    // Taken before the call, so that only lines written from here on are counted.
    size_t cursor = Log::Lines().size();
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}, hit));
    EXPECT_EQ(Log::ReadSince(cursor).size(), 1u) << "a ray without a direction is reported";
}

TEST_F(PhysicsTest, OrientedBoxOverlapIsExact) {
    // The turned box's nearest face lies 0.5 from its centre along the diagonal. At (1.1, 1.1)
    // that face is 1.5556 - 0.5 = 1.0556 from the origin, beyond the query's corner at 0.7071; at
    // (0.8, 0.8) it is 0.6314, inside. When both are turned, their distance along a shared face
    // axis decides: 1.6 * 0.7071 = 1.1314 is more than the two half sizes together, 1.3 * 0.7071 =
    // 0.9192 is less.
    struct Case {
        const char* name;
        Vec3 otherPosition; // a unit box turned an eighth about y
        float queryYaw;
        bool overlaps;
    };
    // The bounding boxes overlap in every case; only the boxes themselves decide.
    const Case cases[] = {
        {"corner short of the turned box's edge", {1.1f, 0, 1.1f}, 0, false},
        {"corner inside the turned box", {0.8f, 0, 0.8f}, 0, true},
        {"turned query fits beside it", {1.6f, 0, 0}, 45, false},
        {"turned query reaches into it", {1.3f, 0, 0}, 45, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        BoxCollider* other = Box("other", c.otherPosition);
        other->GetTransform()->SetEulerAngles({0, 45, 0});
        other->GetGameObject()->layer = 9;
        // In the same place but on a layer outside the mask, so a query that ignored the mask
        // would return an extra box.
        Box("ignored", c.otherPosition)->GetGameObject()->layer = 8;
        std::vector<Collider*> found =
            Physics::OverlapBox({0, 0, 0}, Vec3(0.5f), QuatFromEuler({0, c.queryYaw, 0}), 1 << 9);
        EXPECT_EQ(found, c.overlaps ? std::vector<Collider*>{other} : std::vector<Collider*>{});
    }
}

TEST(LayerMaskTest, NamesAndMasks) {
    World world;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    LayerMask::SetName(8, "Moveable");
    LayerMask::SetName(9, "Obstacle");
    // Built while the first world still exists; neither its start nor a second world may clear the
    // names.
    World next;
    EXPECT_EQ(LayerMask::NameToLayer("Moveable"), 8) << "names stay from one world to the next";
    EXPECT_EQ(LayerMask::NameToLayer("Obstacle"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Obstacle");
    EXPECT_EQ(LayerMask::GetMask({"Moveable", "Obstacle"}), (1 << 8) | (1 << 9));
    // An unknown name adds no bit and is logged, while the known names in the list still count.
    EXPECT_EQ(LayerMask::GetMask({"Moveable", "Nothing"}), 1 << 8);
    EXPECT_TRUE(Log::Contains("LayerMask: no layer is named \"Nothing\""));
    // Both calls must be refused: the first because layer 9 already has the name, the second
    // because a mask of 32 bits has layers 0 to 31 only.
    LayerMask::SetName(10, "Obstacle");
    LayerMask::SetName(32, "Beyond");
    EXPECT_EQ(LayerMask::NameToLayer("Obstacle"), 9) << "a name names one layer";
    // The refused call must leave the layer without a name.
    EXPECT_EQ(LayerMask::LayerToName(10), "");
    EXPECT_TRUE(Log::Contains("LayerMask: \"Obstacle\" already names layer 9"));
    EXPECT_TRUE(Log::Contains("LayerMask: cannot name layer 32 \"Beyond\""));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::kAll, 31));
    // Shifting a 32-bit value by 32 is undefined in C++, so Contains has to check the range and
    // answer false even for a mask with all layers.
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kAll, 32));
}

} // namespace
