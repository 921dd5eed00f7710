#pragma once
// A component singleton that makes itself when first asked for: a new object named after T,
// kept across scene changes, with a T on it. A destroyed instance counts as none.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "foundation/framework/TypeName.h"

template <typename T>
class SingletonAutoMono : public eng::Component {
public:
    static T* GetInstance() {
        static eng::StaticReset reset{&SingletonAutoMono::ResetInstance};
        if (!instance_) {
            eng::GameObject* object = eng::GameObject::Create(TypeName<T>());
            object->dontDestroyOnLoad = true;
            instance_ = object->AddComponent<T>();
        }
        return instance_.Get();
    }

private:
    static void ResetInstance() { instance_ = {}; }

    static inline eng::Handle<T> instance_;
};
