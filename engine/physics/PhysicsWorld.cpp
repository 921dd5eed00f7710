#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

constexpr float kMinHalfExtent = 1e-4f;
// Bounds the broadphase walk of an unlimited ray; the hit itself is measured exactly.
constexpr float kFarRay = 1e6f;

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btTransform ToBt(const OrientedBox& box) {
    const Quat& q = box.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(box.center));
}

// One collider in the Bullet world.
struct Entry {
    Collider* collider = nullptr;
    Transform* transform = nullptr; // the collider's, watched while the entry lives
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btBoxShape> shape;
    OrientedBox box; // as of the last sync
    bool hasBody = false;
    // The transforms the box was made from at the last sync: nothing to do while it is the same
    // and the collider's own box has not changed.
    uint64_t transformVersion = 0;
    bool localBoxChanged = false; // on the world's list of changed boxes
};

// Only our colliders carry an entry; a query's own object has none.
Entry* EntryOf(const btCollisionObject* object) { return static_cast<Entry*>(object->getUserPointer()); }

bool Accepts(const Collider* c, int layerMask, bool hitTriggers) {
    return (hitTriggers || !c->isTrigger) && LayerMask::Contains(layerMask, c->GetGameObject()->layer);
}

std::unique_ptr<btBoxShape> MakeBoxShape(const Vec3& half) {
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // The margin lies inside the extents, so it may not be thicker than the thinnest half.
    shape->setMargin(std::min({shape->getMargin(), half.x, half.y, half.z}));
    return shape;
}

// Pairs without a rigid body on either side are never reported, so they are not even tested.
class BodyPairDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const Entry* ea = EntryOf(a);
        const Entry* eb = EntryOf(b);
        if (ea && eb && !ea->hasBody && !eb->hasBody) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// Entry of the ray into the box, by the slab method in the box's own frame; none when the
// origin is inside the box or the box lies beyond maxDistance.
std::optional<RaycastHit> RayBox(const OrientedBox& box, const Ray& ray, float maxDistance) {
    Quat toLocal = glm::inverse(box.rotation);
    Vec3 o = toLocal * (ray.origin - box.center);
    Vec3 d = toLocal * ray.direction;
    const Vec3& h = box.halfExtents;
    float tNear = -Physics::kInfinity;
    float tFar = Physics::kInfinity;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > h[i]) return std::nullopt;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    if (axis < 0 || tNear < 0 || tNear > maxDistance) return std::nullopt;
    Vec3 n(0);
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    RaycastHit hit;
    hit.point = ray.GetPoint(tNear);
    hit.normal = box.rotation * n;
    hit.distance = tNear;
    return hit;
}

Entry* EntryOf(const btBroadphaseProxy* proxy) {
    return EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The colliders whose bounds a ray crosses.
struct RayCandidates : btBroadphaseRayCallback {
    RayCandidates(const btVector3& from, const btVector3& to) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (Entry* e = EntryOf(proxy)) found.push_back(e);
        return true;
    }
    std::vector<Entry*> found;
};

// The colliders whose bounds overlap a box's bounds.
struct BoundsCandidates : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        if (Entry* e = EntryOf(proxy)) found.push_back(e);
        return true;
    }
    std::vector<Entry*> found;
};

struct DeepestPoint : btDiscreteCollisionDetectorInterface::Result {
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        distance = std::min(distance, static_cast<float>(depth));
    }
    float distance = Physics::kInfinity;
};

// A pair of colliders, the one created first in front.
struct Pair {
    Collider* first;
    Collider* second;
    static Pair Of(Collider* a, Collider* b) {
        return a->InstanceId() < b->InstanceId() ? Pair{a, b} : Pair{b, a};
    }
    bool Has(const Collider* c) const { return first == c || second == c; }
    friend bool operator<(const Pair& x, const Pair& y) {
        if (x.first->InstanceId() != y.first->InstanceId()) return x.first->InstanceId() < y.first->InstanceId();
        return x.second->InstanceId() < y.second->InstanceId();
    }
};

struct BeganPair {
    Pair pair;
    Handle<Collider> first;
    Handle<Collider> second;
    std::vector<ContactPoint> contacts; // normals from second toward first
};

// Bullet lays out pools of 4,096 contact manifolds and pair algorithms up front (4.4 MB, every
// page written): a lot has at most a few hundred touching pairs, and past the pools Bullet takes
// each from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

// The bounds of a collider are brought up to date when its sync finds it moved: Bullet's own
// pass would redo the bounds of every collider at every step.
class SyncedBoundsWorld : public btCollisionWorld {
public:
    using btCollisionWorld::btCollisionWorld;
    void updateAabbs() override {}
};

// Bullet's tree of bounds, set for cars that drive in straight lines:
// - a box that moves past its bounds in the tree is put back with bounds reaching a whole box
//   ahead along its move (Bullet's velocity prediction, in half extents): at top speed, 0.4 a
//   step, a car then stays within them for about four steps instead of leaving and going back
//   into the tree at each one. Queries only take the tree's bounds for candidates; the boxes
//   themselves decide;
// - the pairs of the boxes that moved are found once a step, by one walk of the tree against
//   itself and against the still boxes, instead of a search of both trees for every move.
struct CarBroadphase : btDbvtBroadphase {
    CarBroadphase() {
        setVelocityPrediction(2);
        m_deferedcollide = true;
    }
};

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s) : scene(s) {}

    Scene& scene;
    btDefaultCollisionConfiguration config{PoolSizes()};
    BodyPairDispatcher dispatcher{&config};
    CarBroadphase broadphase;
    std::unordered_map<const Collider*, std::unique_ptr<Entry>> entries; // outlives the world below
    // The entries of each watched transform: a move in the scene's journal reaches its colliders
    // and those below it through these.
    std::unordered_map<const Transform*, std::vector<Entry*>> onTransform;
    std::vector<Entry*> joining;      // in entries, not yet in the Bullet world below
    std::vector<Entry*> changedBoxes; // colliders whose own box changed since the last sync
    std::vector<Transform*> moves;    // the journal of moves being synced
    SyncedBoundsWorld world{&dispatcher, &broadphase, &config};
    std::vector<Rigidbody*> bodies;
    uint64_t bodiesVersion = 1; // goes up whenever a body comes or goes, or an object's parents change
    uint64_t bodiesLookedUp = 0; // bodiesVersion when every entry's hasBody was looked up
    std::set<Pair> touching;

    bool InWorld(const Collider* c) const { return c && entries.contains(c); }

    // Brings the Bullet object to the collider, when the collider's box or a transform above it
    // has changed since the last time; true when it did.
    bool Sync(Entry& e) {
        const uint64_t version = e.transform->ChainVersion();
        if (e.shape && version == e.transformVersion && !e.localBoxChanged) return false;
        e.transformVersion = version;
        e.localBoxChanged = false;
        OrientedBox box = e.collider->WorldBox();
        box.halfExtents = glm::max(box.halfExtents, Vec3(kMinHalfExtent));
        if (!e.shape || box.halfExtents != e.box.halfExtents) {
            // The pairs of the object cache an algorithm and contact points made for the old
            // shape; left in place they keep a pair that has come apart touching, and its next
            // touch would not be reported.
            if (btBroadphaseProxy* proxy = e.object->getBroadphaseHandle())
                world.getPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
            e.shape = MakeBoxShape(box.halfExtents);
            e.object->setCollisionShape(e.shape.get());
        }
        e.object->setWorldTransform(ToBt(box));
        e.box = box;
        return true;
    }

    // Syncs an entry of the Bullet world and brings its bounds up to date when it moved.
    void SyncInWorld(Entry& e) {
        if (Sync(e) && e.object->getBroadphaseHandle()) world.updateSingleAabb(e.object.get());
    }

    // The colliders on a moved transform and below it.
    void SyncBelow(const Transform& moved) {
        if (auto it = onTransform.find(&moved); it != onTransform.end())
            for (Entry* e : it->second) SyncInWorld(*e);
        for (const Transform* child : moved.Children())
            if (child->WatchedBelow() != 0) SyncBelow(*child);
    }

    // Only what moved or changed is synced, and only its bounds are brought up to date: a query
    // per car per step would otherwise look at every collider each time. A collider joins the
    // Bullet world here, placed and sized: a prefab's colliders are made at the origin and moved
    // or sized right after, and joining at once would pair each with every other one made there.
    void SyncAll() {
        // Looking a body up walks the components of the object and its parents: only when a
        // collider or a body came or went, or an object was given another parent, can it differ.
        if (bodiesLookedUp != bodiesVersion) {
            for (auto& [collider, entry] : entries) entry->hasBody = collider->AttachedRigidbody() != nullptr;
            bodiesLookedUp = bodiesVersion;
        }
        for (Entry* e : joining) {
            Sync(*e);
            world.addCollisionObject(e->object.get());
        }
        joining.clear();
        for (Entry* e : changedBoxes) SyncInWorld(*e);
        changedBoxes.clear();
        scene.TakeMoves(moves);
        for (const Transform* moved : moves) SyncBelow(*moved);
    }

    std::vector<BeganPair> DetectBegan() {
        SyncAll();
        world.performDiscreteCollisionDetection();
        std::set<Pair> now;
        std::vector<BeganPair> began;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const Entry* e0 = EntryOf(m->getBody0());
            const Entry* e1 = EntryOf(m->getBody1());
            // A manifold keeps its points while its pair is not tested, so check the bodies here too.
            if (!e0 || !e1 || (!e0->hasBody && !e1->hasBody)) continue;
            Pair pair = Pair::Of(e0->collider, e1->collider);
            float toFirst = pair.first == e0->collider ? 1.0f : -1.0f; // Bullet's normal points from body1 to body0
            std::vector<ContactPoint> contacts;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                if (p.getDistance() >= kTouchDepth) continue;
                Vec3 mid = (ToVec(p.getPositionWorldOnA()) + ToVec(p.getPositionWorldOnB())) * 0.5f;
                contacts.push_back({mid, ToVec(p.m_normalWorldOnB) * toFirst, p.getDistance()});
            }
            if (contacts.empty() || !now.insert(pair).second) continue;
            if (!touching.contains(pair)) began.push_back({pair, pair.first, pair.second, std::move(contacts)});
        }
        touching = std::move(now);
        std::sort(began.begin(), began.end(), [](const BeganPair& a, const BeganPair& b) { return a.pair < b.pair; });
        return began;
    }

    // Tells the components of self's body that self began touching other. Stops as soon as
    // either collider has left the world, as a callback may take one out.
    void Deliver(const Handle<Collider>& self, const Handle<Collider>& other, const std::vector<ContactPoint>& contacts,
                 float normalSign) {
        if (!InWorld(self.Get()) || !InWorld(other.Get())) return;
        Rigidbody* body = self->AttachedRigidbody();
        if (!body) return;
        bool trigger = self->isTrigger || other->isTrigger;
        Collision collision;
        if (!trigger) {
            collision.collider = other.Get();
            collision.rigidbody = other->AttachedRigidbody();
            collision.gameObject = collision.rigidbody ? collision.rigidbody->GetGameObject() : other->GetGameObject();
            collision.thisCollider = self.Get();
            collision.contacts = contacts;
            for (ContactPoint& p : collision.contacts) p.normal *= normalSign;
        }
        std::vector<Handle<Component>> receivers;
        for (Component* c : body->GetGameObject()->GetComponents<Component>()) receivers.emplace_back(c);
        for (const Handle<Component>& receiver : receivers) {
            if (!InWorld(self.Get()) || !InWorld(other.Get())) return;
            Component* c = receiver.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            if (trigger)
                c->OnTriggerEnter(other.Get());
            else
                c->OnCollisionEnter(collision);
        }
    }
};

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {
    scene.AddPhaseHandler(FramePhase::FixedStep, kFixedOrderPhysics, [this] { FixedStep(); });
    scene.AddHierarchyListener([this](GameObject*) { ++impl_->bodiesVersion; });
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& [collider, entry] : impl_->entries)
        if (entry->object->getBroadphaseHandle()) impl_->world.removeCollisionObject(entry->object.get());
}

void PhysicsWorld::Add(Collider* collider) {
    if (impl_->InWorld(collider)) return;
    auto entry = std::make_unique<Entry>();
    entry->collider = collider;
    entry->transform = collider->GetTransform();
    entry->transform->Watch();
    entry->object = std::make_unique<btCollisionObject>();
    entry->object->setUserPointer(entry.get());
    impl_->onTransform[entry->transform].push_back(entry.get());
    impl_->joining.push_back(entry.get());
    impl_->entries.emplace(collider, std::move(entry));
    ++impl_->bodiesVersion; // its hasBody is looked up at the next sync
}

void PhysicsWorld::Remove(Collider* collider) {
    auto it = impl_->entries.find(collider);
    if (it == impl_->entries.end()) return;
    Entry* entry = it->second.get();
    if (entry->object->getBroadphaseHandle()) impl_->world.removeCollisionObject(entry->object.get());
    std::erase(impl_->joining, entry);
    std::erase(impl_->changedBoxes, entry);
    auto same = impl_->onTransform.find(entry->transform);
    std::erase(same->second, entry);
    if (same->second.empty()) impl_->onTransform.erase(same);
    entry->transform->Unwatch();
    impl_->entries.erase(it);
    std::erase_if(impl_->touching, [collider](const Pair& p) { return p.Has(collider); });
}

void PhysicsWorld::LocalBoxChanged(Collider* collider) {
    auto it = impl_->entries.find(collider);
    if (it == impl_->entries.end() || it->second->localBoxChanged) return;
    it->second->localBoxChanged = true;
    impl_->changedBoxes.push_back(it->second.get());
}

void PhysicsWorld::Add(Rigidbody* body) {
    if (std::find(impl_->bodies.begin(), impl_->bodies.end(), body) == impl_->bodies.end())
        impl_->bodies.push_back(body);
    ++impl_->bodiesVersion;
}

void PhysicsWorld::Remove(Rigidbody* body) {
    std::erase(impl_->bodies, body);
    ++impl_->bodiesVersion;
}

void PhysicsWorld::FixedStep() {
    for (Rigidbody* body : impl_->bodies) body->Advance(Time::fixedDeltaTime);
    for (const BeganPair& b : impl_->DetectBegan()) {
        impl_->Deliver(b.first, b.second, b.contacts, 1.0f);
        impl_->Deliver(b.second, b.first, b.contacts, -1.0f);
    }
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask, hitTriggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    float length = glm::length(ray.direction);
    if (!(length > 0) || std::isnan(maxDistance)) {
        Log::Error("Physics: a ray needs a direction and a distance");
        return {};
    }
    std::vector<RaycastHit> hits;
    if (maxDistance < 0) return hits;
    Ray unit{ray.origin, ray.direction / length};
    impl_->SyncAll();
    btVector3 from = ToBt(unit.origin);
    btVector3 to = ToBt(unit.GetPoint(std::min(maxDistance, kFarRay)));
    RayCandidates candidates(from, to);
    impl_->broadphase.rayTest(from, to, candidates);
    for (Entry* e : candidates.found) {
        if (!Accepts(e->collider, layerMask, hitTriggers)) continue;
        if (auto hit = RayBox(e->box, unit, maxDistance)) {
            hit->collider = e->collider;
            hits.push_back(*hit);
        }
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->InstanceId() < b.collider->InstanceId();
    });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                                int layerMask, bool hitTriggers) {
    if (!(halfExtents.x >= 0 && halfExtents.y >= 0 && halfExtents.z >= 0)) {
        Log::Error("Physics: OverlapBox needs half extents of zero or more");
        return {};
    }
    impl_->SyncAll();
    OrientedBox box{center, glm::max(halfExtents, Vec3(kMinHalfExtent)), orientation};
    std::unique_ptr<btBoxShape> shape = MakeBoxShape(box.halfExtents);
    btTransform pose = ToBt(box);
    btVector3 boundsMin, boundsMax;
    shape->getAabb(pose, boundsMin, boundsMax);
    BoundsCandidates candidates;
    impl_->broadphase.aabbTest(boundsMin, boundsMax, candidates);
    std::vector<Collider*> found;
    for (Entry* e : candidates.found) {
        if (!Accepts(e->collider, layerMask, hitTriggers)) continue;
        // The box-box detector of the contact step: Bullet's general contactTest rounds the
        // corners by the margin and misses shallow corner overlaps.
        btBoxBoxDetector detector(shape.get(), e->shape.get());
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_transformA = pose;
        input.m_transformB = e->object->getWorldTransform();
        DeepestPoint deepest;
        detector.getClosestPoints(input, deepest, nullptr);
        if (deepest.distance < kTouchDepth) found.push_back(e->collider);
    }
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return found;
}

} // namespace eng
