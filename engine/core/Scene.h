#pragma once
// The scene: every live GameObject, the per-scene systems, and the frame loop.
//
// One frame, in order: input; zero or more fixed steps of 0.02 s (FixedUpdate, then the
// FixedStep handlers by their order: tweens, physics, routines waiting for the step); Update;
// routines; tweens and delayed calls; LateUpdate; rendering; deferred destruction.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class GameObject;
class Component;
class Transform;

enum class FramePhase { Input, FixedStep, Routines, Tweens, Render };

// Orders of the FixedStep handlers.
inline constexpr int kFixedOrderTweens = 100;
inline constexpr int kFixedOrderPhysics = 200;
inline constexpr int kFixedOrderRoutines = 300;

// A per-scene service (routine scheduler, tween manager, physics world, ...), made on first use.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();
    void MakeCurrent();

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Runs one frame of dt seconds of game time.
    void Frame(float dt);

    void AddPhaseHandler(FramePhase phase, int order, std::function<void()> handler);
    // Told about every component that stops being live (disabled or its object deactivated).
    void AddDisableListener(std::function<void(Component*)> listener);
    // Told about every object whose activeInHierarchy turns false.
    void AddDeactivateListener(std::function<void(GameObject*)> listener);
    // Told just before an object or component is freed.
    void AddDestroyListener(std::function<void(const void*)> listener);
    // Told about every object given another parent, or that gained a component or lost one (a
    // component destroyed on its own, told before it is freed): what a layout of the object's
    // tree depends on. Not told about objects freed whole, nor about moves.
    void AddHierarchyListener(std::function<void(GameObject*)> listener);

    template <class T>
    T& System() {
        auto it = systems_.find(typeid(T));
        if (it == systems_.end()) {
            auto system = std::make_unique<T>(*this);
            T* raw = system.get();
            systems_.emplace(typeid(T), std::move(system));
            systemOrder_.push_back(typeid(T));
            return *raw;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindSystem() {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // All objects in creation order (those waiting for destruction included).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;
    // Finds an object by its path of names from a root ("Canvas/WinPanel/btnClose").
    GameObject* Find(const std::string& path) const;
    // What a scene change does: every object not marked dontDestroyOnLoad goes. Marked, not freed
    // at once, as Destroy does: a scene change may be asked for in the middle of the frame, by a
    // component or routine that is still running; the objects go at the end of the frame.
    void DestroyAllExceptPersistent();
    // Frees what Destroy marked; the frame does this at its end.
    void FlushDestroyed();

    double FixedAccumulator() const { return accumulator_; }

    // The journal of moves: every watched transform (Transform::Watch), or transform above a
    // watched one, that was set or given another parent since the journal was last taken, once
    // each, in the order of their first change. A change of one moves all below it, so its reader
    // walks down through the children whose WatchedBelow() is not zero. Objects leave it when
    // they are freed. The journal has one reader, the one that holds the watches (the physics
    // world): taking it empties it. `moves` is cleared first; its storage is reused.
    void TakeMoves(std::vector<Transform*>& moves);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    // The live components that may need this hook: those whose type overrides it, and those not
    // started yet (Start runs before a component's first hook of any kind). Kept in object
    // creation order, then component order; a component that becomes live joins at the next pass.
    struct HookList {
        uint8_t hook;
        void (Component::*call)();
        std::vector<Component*> members;
        std::vector<Component*> joining;
    };
    void RunComponents(HookList& list);
    void JoinHookLists(Component* c);
    // Takes freed components off the lists: one component, or those of every destroyed object.
    void LeaveHookLists(Component* c);
    void ForgetDestroyedObjects();
    void RunHandlers(FramePhase phase);
    void NotifyDisabled(Component* c);
    void NotifyDeactivated(GameObject* o);
    void NotifyHierarchyChanged(GameObject* o);
    void FreeObject(GameObject* o);

    struct PhaseHandler {
        int order;
        std::function<void()> fn;
    };
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> moves_; // the journal of moves
    std::unordered_map<FramePhase, std::vector<PhaseHandler>> handlers_;
    std::vector<std::function<void(Component*)>> disableListeners_;
    std::vector<std::function<void(GameObject*)>> deactivateListeners_;
    std::vector<std::function<void(const void*)>> destroyListeners_;
    std::vector<std::function<void(GameObject*)>> hierarchyListeners_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<std::type_index> systemOrder_;
    HookList fixedUpdates_{kHookFixedUpdate, &Component::FixedUpdate, {}, {}};
    HookList updates_{kHookUpdate, &Component::Update, {}, {}};
    HookList lateUpdates_{kHookLateUpdate, &Component::LateUpdate, {}, {}};
    uint64_t nextOrder_ = 1; // creation order of objects and components
    uint64_t pass_ = 0;      // counts the component passes begun
    double accumulator_ = 0;
    bool pendingDestroy_ = false;
};

} // namespace eng
