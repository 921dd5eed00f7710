/*
 * Reuses prefab instances by their active flag alone: an instance is idle exactly when it is
 * inactive, so there is no separate list of free ones. The constructor and Take both fill the pool
 * through Build, which reaches the prefab by its path in the resource store. Instances can be
 * destroyed from outside, so Take drops dead handles and Instances skips them. The registry
 * functions look up the current scene on each call, so a name means the pool of whichever scene is
 * current then.
 */
#include "engine/resources/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {
namespace {

bool Usable(const Handle<GameObject>& handle) { return handle && !handle->IsDestroyed(); }

} // namespace

ObjectPool::ObjectPool(std::string name, std::string templatePath, int initialSize)
    : name_(std::move(name)), templatePath_(std::move(templatePath)) {
    if (templatePath_.empty())
        Log::Error("Pool '" + name_ + "' has no template");
    else
        hasTemplate_ = Resources::Load<Prefab>(templatePath_) != nullptr;
    // Made before the instances, since Build parents them to it, and made even without a template,
    // so Holder() still has an object to give.
    holder_ = GameObject::Create(name_);
    if (!hasTemplate_) return;
    for (int i = 0; i < initialSize; ++i) Build();
}

ObjectPool::~ObjectPool() { DestroyInstances(); }

GameObject* ObjectPool::Build() {
    GameObject* instance = Resources::Instantiate(templatePath_);
    if (!instance) return nullptr;
    // If the holder itself was destroyed, new instances stay wherever the prefab's builder put
    // them.
    if (Usable(holder_)) instance->GetTransform().SetParent(&holder_->GetTransform(), false);
    instance->SetActive(false);
    instances_.emplace_back(instance);
    return instance;
}

GameObject* ObjectPool::Take() {
    if (!hasTemplate_) {
        Log::Error("Pool '" + name_ + "' has no template to take an object from");
        return nullptr;
    }
    // Must come before the search, which calls through each handle without testing it.
    std::erase_if(instances_, [](const Handle<GameObject>& h) { return !Usable(h); });
    auto idle = std::find_if(instances_.begin(), instances_.end(),
                             [](const Handle<GameObject>& h) { return !h->ActiveSelf(); });
    // With three instances of which only the second is inactive, the second is taken; with all
    // three active, Build adds a fourth. Build's result is inactive too, so both cases are
    // activated below.
    GameObject* object = idle != instances_.end() ? idle->Get() : Build();
    if (object) object->SetActive(true);
    return object;
}

void ObjectPool::ReturnAll() {
    for (GameObject* object : Instances()) object->SetActive(false);
}

std::vector<GameObject*> ObjectPool::Instances() const {
    std::vector<GameObject*> alive;
    for (const Handle<GameObject>& h : instances_)
        if (Usable(h)) alive.push_back(h.Get());
    return alive;
}

int ObjectPool::ActiveCount() const {
    auto alive = Instances();
    return static_cast<int>(std::count_if(alive.begin(), alive.end(), [](GameObject* o) { return o->ActiveSelf(); }));
}

void ObjectPool::DestroyInstances() {
    // Instances that game code moved elsewhere in the scene go too, not only those under the holder.
    for (GameObject* object : Instances()) GameObject::Destroy(object);
    instances_.clear();
    if (holder_) GameObject::Destroy(holder_.Get());
}

ObjectPools& ObjectPools::Current() { return Scene::Current()->System<ObjectPools>(); }

ObjectPool* ObjectPools::Create(const std::string& name, const std::string& templatePath, int initialSize) {
    // Done before the new pool is built, so old and new instances do not exist side by side.
    // Pointers to the old pool from Create or Find are dead from here on.
    Destroy(name);
    auto pool = std::make_unique<ObjectPool>(name, templatePath, initialSize);
    ObjectPool* raw = pool.get();
    Current().pools_[name] = std::move(pool);
    return raw;
}

ObjectPool* ObjectPools::Find(const std::string& name) {
    auto& pools = Current().pools_;
    auto it = pools.find(name);
    return it == pools.end() ? nullptr : it->second.get();
}

void ObjectPools::Destroy(const std::string& name) { Current().pools_.erase(name); }

} // namespace eng
