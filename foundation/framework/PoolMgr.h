#pragma once
// Named object pools. A pool's name is also the resource path of the prefab it is filled from
// when it has no idle object.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/framework/BaseManager.h"
#include "foundation/framework/PoolData.h"

class PoolMgr : public BaseManager<PoolMgr> {
public:
    std::unordered_map<std::string, PoolData> poolDic;
    eng::Handle<eng::GameObject> poolObj; // the "Pool" root, made by the first push

    // An idle object is handed to callback at once; otherwise a fresh instance of the prefab at
    // name, named name, on a later frame.
    void GetObj(const std::string& name, std::function<void(eng::GameObject*)> callback);
    void PushObj(const std::string& name, eng::GameObject* obj);
    // Forgets every pool and the root; the objects themselves stay.
    void Clear();
};
