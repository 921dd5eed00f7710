#pragma once
// A plain (non-component) manager with one instance per game world: created on the first
// GetInstance, dropped when a fresh world starts so nothing leaks from one world into the next.
#include <memory>

#include "engine/core/StaticState.h"

template <typename T>
class BaseManager {
public:
    static T* GetInstance() {
        // The reset registers on first use; before that there is nothing to reset.
        static eng::StaticReset reset{&BaseManager::ResetInstance};
        if (!instance_) instance_ = std::make_unique<T>();
        return instance_.get();
    }

protected:
    BaseManager() = default;
    ~BaseManager() = default;

private:
    static void ResetInstance() { instance_.reset(); }

    static inline std::unique_ptr<T> instance_;
};
