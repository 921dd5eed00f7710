#pragma once
// A component singleton: the most recently created component of T is the instance. An earlier
// one is left alone, merely no longer reachable; a destroyed one counts as none.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"

template <typename T>
class SingletonMono : public eng::Component {
public:
    static T* GetInstance() { return instance_.Get(); }

    // The creation hook. Classes that extend it call this first.
    void Awake() override {
        static eng::StaticReset reset{&SingletonMono::ResetInstance};
        instance_ = static_cast<T*>(this);
    }

private:
    static void ResetInstance() { instance_ = {}; }

    static inline eng::Handle<T> instance_;
};
