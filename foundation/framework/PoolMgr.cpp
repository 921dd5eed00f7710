/*
 * Serves a request from the named pool's idle objects, else loads an instance; objects enter a
 * pool only when pushed, and the first push creates it.
 */
#include "foundation/framework/PoolMgr.h"

#include "foundation/framework/ResMgr.h"

void PoolMgr::GetObj(const std::string& name, std::function<void(eng::GameObject*)> callback) {
    auto it = poolDic.find(name);
    if (it != poolDic.end())
        if (eng::GameObject* obj = it->second.GetObj()) {
            callback(obj);
            return;
        }
    ResMgr::GetInstance()->LoadAsync<eng::GameObject>(name, [name, callback](eng::GameObject* obj) {
        if (!obj) return; // the store has reported the missing prefab
        // PoolData names its holder after the object that starts the pool, so the instance must
        // carry the pool's name.
        obj->name = name;
        callback(obj);
    });
}

void PoolMgr::PushObj(const std::string& name, eng::GameObject* obj) {
    if (!obj) return;
    if (!poolObj) poolObj = eng::GameObject::Create("Pool");
    // Replacing an entry whose holder is gone also drops the handles still queued in it.
    auto it = poolDic.find(name);
    // A holder lost with a scene change is made again.
    if (it != poolDic.end() && it->second.fatherObj)
        it->second.PushObj(obj);
    else
        poolDic.insert_or_assign(name, PoolData(obj, poolObj.Get()));
}

void PoolMgr::Clear() {
    poolDic.clear();
    poolObj = {};
}
