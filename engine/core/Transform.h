#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* GetGameObject() const { return gameObject_; }

    Transform* Parent() const { return parent_; }
    // Keeps the world pose by default, as a re-parented object should not jump.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    // Finds a descendant by a "/"-separated path of names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();

    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Changed();
    }
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    const Vec3& LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(const Vec3& euler);
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Changed();
    }

    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& euler);
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }

    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    // Grows whenever this transform is set or given another parent.
    uint64_t Version() const { return version_; }
    // Grows whenever this transform or one above it is set or given another parent, and only
    // then: what was worked out from the world placement stays right while it is the same.
    uint64_t ChainVersion() const {
        uint64_t sum = 0;
        for (const Transform* t = this; t; t = t->parent_) sum += t->version_;
        return sum;
    }

    // A watched transform is one whose world placement someone keeps a copy of (the physics
    // world watches its colliders' transforms). A change of a watched transform, or of one above
    // a watched transform, goes into the scene's journal of moves (Scene::TakeMoves), so that
    // the watcher looks only at what moved. Watches count: each Watch is ended by one Unwatch,
    // before the object is freed.
    void Watch();
    void Unwatch();
    // The watches on this transform and every one below it.
    uint32_t WatchedBelow() const { return watchedBelow_; }

private:
    friend class GameObject;
    friend class Scene;
    bool ParentRotationIsIdentity() const;
    void Changed() {
        ++version_;
        if (watchedBelow_ != 0 && !journaled_) Journal();
    }
    void Journal();
    // Adds n watches to every transform above this one.
    void AddWatchesAbove(int64_t n);

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localEuler_{0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    uint64_t version_ = 0; // counts the changes of the fields above and of parent_
    uint32_t watchedBelow_ = 0;
    bool journaled_ = false; // in the scene's journal of moves
};

} // namespace eng
