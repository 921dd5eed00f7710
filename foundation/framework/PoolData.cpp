/*
 * Parks objects by switching them off and moving them under the holder, and undoes both when one
 * is handed out.
 */
#include "foundation/framework/PoolData.h"

PoolData::PoolData(eng::GameObject* obj, eng::GameObject* root) {
    fatherObj = eng::GameObject::Create(obj->name, root);
    PushObj(obj);
}

void PoolData::PushObj(eng::GameObject* obj) {
    obj->SetActive(false);
    poolList.push_back(obj);
    obj->GetTransform().SetParent(&fatherObj->GetTransform());
}

eng::GameObject* PoolData::GetObj() {
    while (!poolList.empty()) {
        eng::GameObject* obj = poolList.front().Get();
        poolList.pop_front();
        // A handle may be empty or still lead to a destroyed object; either is dropped for good
        // and the next is tried.
        if (!obj || obj->IsDestroyed()) continue;
        obj->SetActive(true);
        obj->GetTransform().SetParent(nullptr);
        return obj;
    }
    return nullptr;
}
