#pragma once
// A scene object: a name, a tag, a layer, a Transform and the components it owns.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

class GameObject : public Object {
public:
    // Creates an object at the root of the current scene (or under parent).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // Deferred to the end of the frame; the object and its children go together.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool dontDestroyOnLoad = false;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), ComponentHooks<T>(), ComponentType<T>());
        return raw;
    }

    // A component of type T or of one derived from it (ComponentType.h).
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = ComponentAs<T>(c.get(), c->type_)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = ComponentAs<T>(c.get(), c->type_)) out.push_back(t);
        return out;
    }

    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children())
            if (auto* t = child->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->Parent())
            if (auto* c = t->GetGameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Path of names from the root, "/"-separated.
    std::string Path() const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(Scene* scene, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_.Children())
            child->GetGameObject()->CollectInChildren(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component, uint8_t hooks, uint32_t type);
    // Recomputes activeInHierarchy down the subtree, running enable or disable hooks where it changed.
    void RefreshActive();
    void EnableComponents();
    void DisableComponents();

    Scene* scene_;
    uint64_t order_;            // creation order in the scene
    uint64_t destroyedInPass_ = 0; // the scene's pass under way when Destroy marked it
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
};

} // namespace eng
