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
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const PhaseHandler& h) { return o < h.order; });
    list.insert(at, PhaseHandler{order, std::move(handler)});
}

void Scene::AddDisableListener(std::function<void(Component*)> l) { disableListeners_.push_back(std::move(l)); }
void Scene::AddDeactivateListener(std::function<void(GameObject*)> l) {
    deactivateListeners_.push_back(std::move(l));
}
void Scene::AddDestroyListener(std::function<void(const void*)> l) { destroyListeners_.push_back(std::move(l)); }

void Scene::NotifyDisabled(Component* c) {
    for (auto& l : disableListeners_) l(c);
}
void Scene::NotifyDeactivated(GameObject* o) {
    for (auto& l : deactivateListeners_) l(o);
}

void Scene::RunHandlers(FramePhase phase) {
    auto it = handlers_.find(phase);
    if (it == handlers_.end()) return;
    // A copy: a handler may add handlers (a system made on first use) while the list runs, which
    // would shift or reallocate it under the running one. Those added run from the next time on.
    const std::vector<PhaseHandler> handlers = it->second;
    for (const PhaseHandler& h : handlers) h.fn();
}

void Scene::RunComponents(void (Component::*hook)()) {
    std::vector<Component*> live;
    for (auto& o : objects_) {
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        for (auto& c : o->components_)
            if (c->live_ && !c->destroyed_) live.push_back(c.get());
    }
    for (Component* c : live) {
        if (!c->live_ || c->destroyed_) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            if (!c->live_ || c->destroyed_) continue;
        }
        (c->*hook)();
    }
}

void Scene::Frame(float dt) {
    // Every save made during the frame is one game action's: it reaches the disk as one commit.
    SaveBatch saves;
    MakeCurrent();
    const float scaled = dt * Time::timeScale;
    Time::deltaTime = scaled;
    Time::time += scaled;
    Time::realtimeSinceStartup += dt;
    ++Time::frameCount;

    RunHandlers(FramePhase::Input);

    accumulator_ += scaled;
    const double step = Time::fixedDeltaTime;
    while (accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedStep = true;
        RunComponents(&Component::FixedUpdate);
        RunHandlers(FramePhase::FixedStep);
        Time::inFixedStep = false;
    }

    RunComponents(&Component::Update);
    RunHandlers(FramePhase::Routines);
    RunHandlers(FramePhase::Tweens);
    RunComponents(&Component::LateUpdate);
    RunHandlers(FramePhase::Render);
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
    std::string rootName = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroyed_ || o->GetTransform().Parent() || o->name != rootName) continue;
        if (slash == std::string::npos) return o.get();
        if (Transform* t = o->GetTransform().Find(std::string_view(path).substr(slash + 1)))
            return t->GetGameObject();
    }
    return nullptr;
}

void Scene::DestroyAllExceptPersistent() {
    for (GameObject* root : RootObjects())
        if (!root->dontDestroyOnLoad) GameObject::Destroy(root);
}

void Scene::FreeObject(GameObject* o) {
    for (auto& c : o->components_) {
        if (c->live_) {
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
        pendingDestroy_ = false;
        // Components destroyed on their own.
        for (auto& o : objects_) {
            auto& comps = o->components_;
            for (size_t i = 0; i < comps.size();) {
                Component* c = comps[i].get();
                if (c->destroyed_ && !o->destroyed_) {
                    if (c->live_) {
                        c->live_ = false;
                        c->OnDisable();
                        NotifyDisabled(c);
                    }
                    if (c->awoken_) c->OnDestroy();
                    for (auto& l : destroyListeners_) l(c);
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
        for (GameObject* o : dying) {
            Transform& t = o->GetTransform();
            if (t.parent_ && !t.parent_->GetGameObject()->destroyed_) {
                auto& siblings = t.parent_->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
            }
        }
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    }
}

} // namespace eng
