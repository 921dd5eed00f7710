#pragma once
// Base of everything that can be destroyed, and the handle that notices when it is gone.
#include <cstdint>
#include <memory>

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return id_; }
    // Shared token that expires when the object is freed; handles watch it.
    std::weak_ptr<void> LifeToken() const { return life_; }

private:
    uint64_t id_;
    std::shared_ptr<void> life_;
};

// A reference to an object that may be destroyed: Get() returns null once it is gone.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : ptr_(object) {
        if (object) life_ = object->LifeToken();
    }
    T* Get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    bool IsGone() const { return Get() == nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

} // namespace eng
