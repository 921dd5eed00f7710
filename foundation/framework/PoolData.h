#pragma once
// One named pool: idle objects, first in first out, parked inactive under a holder object.
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class PoolData {
public:
    eng::Handle<eng::GameObject> fatherObj;
    std::deque<eng::Handle<eng::GameObject>> poolList;

    // Makes the holder, named after obj, under root, and parks obj in it.
    PoolData(eng::GameObject* obj, eng::GameObject* root);

    void PushObj(eng::GameObject* obj);
    // The oldest idle object, active and at the scene root; none when no idle object is left
    // (objects destroyed while parked are skipped).
    eng::GameObject* GetObj();
};
