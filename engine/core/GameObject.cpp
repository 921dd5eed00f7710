/*
 * Creates scene objects, marks them for destruction and runs the Awake, OnEnable and OnDisable
 * hooks. A change of activity goes from SetActive through RefreshActive down the subtree; Attach
 * and SetEnabled run the same hooks for a single component. Each path sets awoken_ or live_ before
 * it calls the hook, so a hook that calls back in finds the new state and does not run twice.
 * Destroying only sets marks, here and on the scene.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(Scene* scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), order_(scene->nextOrder_++), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Scene* scene = Scene::Current();
    assert(scene && "no current scene");
    return scene->CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
    // A second call changes nothing, so destroyedInPass_ keeps the pass of the first.
    if (!object || object->destroyed_) return;
    object->destroyed_ = true;
    object->destroyedInPass_ = object->scene_->pass_;
    for (Transform* child : object->transform_.Children()) Destroy(child->GetGameObject());
    object->scene_->pendingDestroy_ = true;
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    component->gameObject_->scene_->pendingDestroy_ = true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    Transform* parent = transform_.Parent();
    bool now = activeSelf_ && (!parent || parent->GetGameObject()->activeInHierarchy_);
    // Where the effective state stays the same the walk ends: activating a child of an inactive
    // parent only records activeSelf_, and the parent's own activation picks it up later.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        EnableComponents();
    else
        DisableComponents();
    auto children = transform_.Children(); // hooks may re-parent
    for (Transform* child : children) child->GetGameObject()->RefreshActive();
}

void GameObject::EnableComponents() {
    // Indexed, with the size read afresh each round, because a hook may add components and so
    // reallocate the vector. The loop also ends once a hook deactivates the object.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Tested again after Awake, which may have disabled the component, deactivated the object,
        // or already made the component live through SetEnabled.
        if (c->enabled_ && !c->live_ && activeInHierarchy_) {
            c->live_ = true;
            scene_->JoinHookLists(c);
            c->OnEnable();
        }
    }
}

void GameObject::DisableComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
            scene_->NotifyDisabled(c);
        }
    }
    scene_->NotifyDeactivated(this);
}

void GameObject::Attach(std::unique_ptr<Component> owned, uint8_t hooks, uint32_t type) {
    Component* c = owned.get();
    c->gameObject_ = this;
    c->order_ = scene_->nextOrder_++;
    c->hooks_ = hooks;
    c->type_ = type;
    // Stored before Awake runs, so that GetComponent already finds it from inside the hook; c
    // stays valid as the vector moves only the owning pointers.
    components_.push_back(std::move(owned));
    scene_->NotifyHierarchyChanged(this);
    if (activeInHierarchy_) {
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && !c->live_ && !c->destroyed_ && activeInHierarchy_) {
            c->live_ = true;
            scene_->JoinHookLists(c);
            c->OnEnable();
        }
    }
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* t = transform_.Parent(); t; t = t->Parent()) path = t->GetGameObject()->name + "/" + path;
    return path;
}

namespace detail {
namespace {
// Never reset: the numbers handed out are kept by ComponentType<T>() for the whole run.
uint32_t g_componentTypes = 0;
}
// Numbers run from 0 without gaps, which lets ComponentAs index its table of answers by them.
uint32_t NextComponentType() { return g_componentTypes++; }
uint32_t ComponentTypeCount() { return g_componentTypes; }
} // namespace detail

Transform* Component::GetTransform() const { return &gameObject_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; EnableComponents reads it when the object
    // becomes active.
    if (enabled && !live_ && gameObject_->activeInHierarchy_ && !destroyed_) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        live_ = true;
        gameObject_->scene_->JoinHookLists(this);
        OnEnable();
    } else if (!enabled && live_) {
        live_ = false;
        OnDisable();
        gameObject_->scene_->NotifyDisabled(this);
    }
}

bool Component::IsActiveAndEnabled() const { return live_; }

} // namespace eng
