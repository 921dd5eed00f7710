/*
 * Owns the GameObjects, runs component hooks and phase handlers in a fixed order each frame, and
 * frees what was marked destroyed. A component that becomes live waits on a joining list until
 * RunComponents merges it in at the start of a pass. Destruction has two steps: a flag is set
 * first, and FlushDestroyed later runs the last hooks, takes the raw pointers out of the hook
 * lists and the journal, and only then releases memory.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/SaveBatch.h"

namespace eng {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene() { g_current = this; }

Scene::~Scene() {
    for (auto& o : objects_) o->destroyed_ = true;
    FlushDestroyed();
    // Systems go in reverse order of creation: later ones may use earlier ones.
    for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it) systems_.erase(*it);
    // Another scene may have become current since; it stays so.
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }
void Scene::MakeCurrent() { g_current = this; }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, std::move(name))));
    GameObject* o = objects_.back().get();
    if (parent) o->GetTransform().SetParent(&parent->GetTransform(), false);
    return o;
}

void Scene::AddPhaseHandler(FramePhase phase, int order, std::function<void()> handler) {
    auto& list = handlers_[phase];
    // upper_bound puts a handler after those of equal order, so ties run in the order they were
    // added.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const PhaseHandler& h) { return o < h.order; });
    list.insert(at, PhaseHandler{order, std::move(handler)});
}

void Scene::AddDisableListener(std::function<void(Component*)> l) { disableListeners_.push_back(std::move(l)); }
void Scene::AddDeactivateListener(std::function<void(GameObject*)> l) {
    deactivateListeners_.push_back(std::move(l));
}
void Scene::AddDestroyListener(std::function<void(const void*)> l) { destroyListeners_.push_back(std::move(l)); }
void Scene::AddHierarchyListener(std::function<void(GameObject*)> l) { hierarchyListeners_.push_back(std::move(l)); }

void Scene::NotifyDisabled(Component* c) {
    for (auto& l : disableListeners_) l(c);
}
void Scene::NotifyDeactivated(GameObject* o) {
    for (auto& l : deactivateListeners_) l(o);
}
void Scene::NotifyHierarchyChanged(GameObject* o) {
    for (auto& l : hierarchyListeners_) l(o);
}

void Scene::TakeMoves(std::vector<Transform*>& moves) {
    moves.clear();
    // The swap hands over the journal and leaves the caller's emptied storage for the next
    // entries.
    moves.swap(moves_);
    for (Transform* t : moves) t->journaled_ = false;
}

void Scene::RunHandlers(FramePhase phase) {
    auto it = handlers_.find(phase);
    if (it == handlers_.end()) return;
    // A copy: a handler may add handlers (a system made on first use) while the list runs, which
    // would shift or reallocate it under the running one. Those added run from the next time on.
    const std::vector<PhaseHandler> handlers = it->second;
    for (const PhaseHandler& h : handlers) h.fn();
}

void Scene::JoinHookLists(Component* c) {
    for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
        // Skips a list the component is already on, and one whose hook a started component lacks.
        // One not yet started joins all three, since whichever pass comes first has to call Start.
        if ((c->listed_ & list->hook) || (c->started_ && !(c->hooks_ & list->hook))) continue;
        c->listed_ |= list->hook;
        list->joining.push_back(c);
    }
}

void Scene::LeaveHookLists(Component* c) {
    for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
        if (!(c->listed_ & list->hook)) continue;
        std::erase(list->members, c);
        std::erase(list->joining, c);
    }
    c->listed_ = 0;
}

// Must run before the objects are freed, because the test reads the flag through each component's
// object.
void Scene::ForgetDestroyedObjects() {
    auto dying = [](Component* c) { return c->gameObject_->destroyed_; };
    for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
        std::erase_if(list->members, dying);
        std::erase_if(list->joining, dying);
    }
}

void Scene::RunComponents(HookList& list) {
    // Those that became live since the last pass join in their place.
    if (!list.joining.empty()) {
        auto before = [](const Component* a, const Component* b) {
            if (a->gameObject_ != b->gameObject_) return a->gameObject_->order_ < b->gameObject_->order_;
            return a->order_ < b->order_;
        };
        std::sort(list.joining.begin(), list.joining.end(), before);
        const auto middle = static_cast<std::ptrdiff_t>(list.members.size());
        list.members.insert(list.members.end(), list.joining.begin(), list.joining.end());
        list.joining.clear();
        // Both halves are already sorted, so a merge is enough: orders 1, 4 joined by 2 give 1, 2,
        // 4.
        std::inplace_merge(list.members.begin(), list.members.begin() + middle, list.members.end(), before);
    }
    // The pass goes to those live when it began: a component that becomes live during it is on
    // `joining`, one that stops being live is skipped, and one whose object was destroyed before
    // the pass began is left out. Members that no longer need the hook leave as they are passed.
    const uint64_t pass = ++pass_;
    std::vector<Component*>& members = list.members;
    // The loop indexes the list directly, so nothing on it may be freed before the loop ends.
    const size_t count = members.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* c = members[i];
        const GameObject* o = c->gameObject_;
        // An object whose destroyedInPass_ is this pass still has its remaining live components
        // called.
        bool call = c->live_ && !c->destroyed_ && !(o->destroyed_ && o->destroyedInPass_ != pass);
        if (call && !c->started_) {
            c->started_ = true;
            c->Start();
            // Start may have disabled or destroyed its own component, so this is worked out again
            // before the hook.
            call = c->live_ && !c->destroyed_;
        }
        if (call && (c->hooks_ & list.hook)) (c->*list.call)();
        // Survivors slide down over the gaps in their order: A, B, C with B disabled becomes A, C.
        // Clearing the bit of one that leaves lets JoinHookLists add it again. One disabled after
        // it was passed keeps its place and bit until the next pass, so enabling it meanwhile
        // cannot list it twice.
        if (c->live_ && !c->destroyed_ && !o->destroyed_ && (c->hooks_ & list.hook || !c->started_))
            members[kept++] = c;
        else
            c->listed_ &= static_cast<uint8_t>(~list.hook);
    }
    members.resize(kept);
}

void Scene::Frame(float dt) {
    // Every save made during the frame is one game action's: it reaches the disk as one commit.
    SaveBatch saves;
    MakeCurrent();
    // Read once, so a timeScale changed during the frame takes effect from the next one.
    const float scaled = dt * Time::timeScale;
    Time::deltaTime = scaled;
    Time::time += scaled;
    Time::realtimeSinceStartup += dt;
    ++Time::frameCount;

    RunHandlers(FramePhase::Input);

    accumulator_ += scaled;
    const double step = Time::fixedDeltaTime;
    // Time left over carries to the next frame: with frames of 0.05 s, the first runs two steps
    // and keeps 0.01, the second runs three. The small tolerance stops rounding error from
    // delaying a step that is due.
    while (accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedStep = true;
        RunComponents(fixedUpdates_);
        RunHandlers(FramePhase::FixedStep);
        Time::inFixedStep = false;
    }

    RunComponents(updates_);
    RunHandlers(FramePhase::Routines);
    RunHandlers(FramePhase::Tweens);
    RunComponents(lateUpdates_);
    RunHandlers(FramePhase::Render);
    // Comes after rendering, so objects marked during the frame stay in memory until all its
    // phases are done.
    FlushDestroyed();
    AudioBackend::Current().Update();
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->GetTransform().Parent()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    // Without a slash this is the whole path. "Canvas/WinPanel" gives "Canvas" here and leaves
    // "WinPanel" to the transform's search.
    std::string rootName = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroyed_ || o->GetTransform().Parent() || o->name != rootName) continue;
        if (slash == std::string::npos) return o.get();
        // When this root lacks the rest of the path, the next root of the same name is tried.
        if (Transform* t = o->GetTransform().Find(std::string_view(path).substr(slash + 1)))
            return t->GetGameObject();
    }
    return nullptr;
}

void Scene::DestroyAllExceptPersistent() {
    // RootObjects returns a separate list. Only roots are asked for dontDestroyOnLoad, so the mark
    // on a child has no effect here.
    for (GameObject* root : RootObjects())
        if (!root->dontDestroyOnLoad) GameObject::Destroy(root);
}

// Runs the last hooks and tells the listeners, but releases no memory; FlushDestroyed does that
// afterwards. Every component is disabled before the first OnDestroy, so that hook never runs
// beside a sibling still live. A component that was never awoken gets no OnDestroy.
void Scene::FreeObject(GameObject* o) {
    for (auto& c : o->components_) {
        if (c->live_) {
            // Cleared before the hook, so code reached from OnDisable already sees the component
            // as off.
            c->live_ = false;
            c->OnDisable();
            NotifyDisabled(c.get());
        }
    }
    for (auto& c : o->components_) {
        if (c->awoken_) c->OnDestroy();
        for (auto& l : destroyListeners_) l(c.get());
    }
    for (auto& l : destroyListeners_) l(o);
}

void Scene::FlushDestroyed() {
    while (pendingDestroy_) {
        // Cleared before the work, so a request made by a hook during this round leads to another
        // round.
        pendingDestroy_ = false;
        // Components destroyed on their own.
        for (auto& o : objects_) {
            auto& comps = o->components_;
            for (size_t i = 0; i < comps.size();) {
                Component* c = comps[i].get();
                // Components of a destroyed object are left for the whole-object part below, so
                // their hooks do not run twice.
                if (c->destroyed_ && !o->destroyed_) {
                    if (c->live_) {
                        c->live_ = false;
                        c->OnDisable();
                        NotifyDisabled(c);
                    }
                    if (c->awoken_) c->OnDestroy();
                    for (auto& l : destroyListeners_) l(c);
                    NotifyHierarchyChanged(o.get());
                    // Has to come before the erase, which frees the component the lists still
                    // point to.
                    LeaveHookLists(c);
                    // The next component moves into this index, so i stays put.
                    comps.erase(comps.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    ++i;
                }
            }
        }
        // Whole objects: hooks first for all of them, then detach and free.
        std::vector<GameObject*> dying;
        for (auto& o : objects_)
            if (o->destroyed_) dying.push_back(o.get());
        if (dying.empty()) continue;
        for (GameObject* o : dying) FreeObject(o);
        ForgetDestroyedObjects();
        std::erase_if(moves_, [](const Transform* t) { return t->gameObject_->destroyed_; });
        for (GameObject* o : dying) {
            Transform& t = o->GetTransform();
            // Only a surviving parent needs its child list mended; a dying one takes its list with
            // it.
            if (t.parent_ && !t.parent_->GetGameObject()->destroyed_) {
                auto& siblings = t.parent_->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
                // The transforms above lose this branch's share of watches: a count of 3 below is
                // passed up as -3.
                t.AddWatchesAbove(-static_cast<int64_t>(t.watchedBelow_));
            }
        }
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    }
}

} // namespace eng
