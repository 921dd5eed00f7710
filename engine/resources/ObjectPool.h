#pragma once
// Named pools of prefab instances. A pool is filled from the prefab at its template path; taking
// hands out an inactive instance (building one more when all are in use) and activates it, and an
// instance counts as returned as soon as it is deactivated, by whoever deactivates it.
//
// Pools belong to the current scene: they are kept by a scene system and go with the scene.
// Their instances live under one holder object per pool, named after the pool.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace eng {

class ObjectPool {
public:
    // Builds initialSize inactive instances at once. An empty or unknown template path gives a
    // pool that has nothing to hand out (reported once here).
    ObjectPool(std::string name, std::string templatePath, int initialSize);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& TemplatePath() const { return templatePath_; }
    bool HasTemplate() const { return hasTemplate_; }
    // The object the instances are kept under; place it to place the whole pool.
    GameObject* Holder() const { return holder_.Get(); }

    // An inactive instance, activated; none (with an error) when the pool has no template.
    GameObject* Take();
    // Deactivates every instance.
    void ReturnAll();

    // Instances still alive, in the order they were built.
    std::vector<GameObject*> Instances() const;
    int Count() const { return static_cast<int>(Instances().size()); }
    int ActiveCount() const;

private:
    friend class ObjectPools;
    GameObject* Build();
    void DestroyInstances();

    std::string name_;
    std::string templatePath_;
    bool hasTemplate_ = false;
    Handle<GameObject> holder_;
    std::vector<Handle<GameObject>> instances_;
};

// The registry of the current scene's pools, by name.
class ObjectPools : public SceneSystem {
public:
    explicit ObjectPools(Scene&) {}

    // Replaces a pool of the same name (whose instances are destroyed).
    static ObjectPool* Create(const std::string& name, const std::string& templatePath, int initialSize);
    // None when there is no pool of that name.
    static ObjectPool* Find(const std::string& name);
    // Destroys the pool and its instances; an unknown name does nothing.
    static void Destroy(const std::string& name);

private:
    static ObjectPools& Current();
    std::unordered_map<std::string, std::unique_ptr<ObjectPool>> pools_;
};

} // namespace eng
