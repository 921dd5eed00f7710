#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return; // would make a cycle
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldEuler = EulerAngles();
    Vec3 worldScale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // The watches below this transform move with it to its new parents.
    AddWatchesAbove(-static_cast<int64_t>(watchedBelow_));
    parent_ = parent;
    AddWatchesAbove(watchedBelow_);
    Changed();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        if (ParentRotationIsIdentity())
            SetLocalEulerAngles(worldEuler);
        else
            SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1);
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    gameObject_->GetScene()->NotifyHierarchyChanged(gameObject_);
    gameObject_->RefreshActive();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject_->name == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::Watch() {
    ++watchedBelow_;
    AddWatchesAbove(1);
}

void Transform::Unwatch() {
    --watchedBelow_;
    AddWatchesAbove(-1);
}

void Transform::AddWatchesAbove(int64_t n) {
    if (n == 0) return;
    for (Transform* t = parent_; t; t = t->parent_)
        t->watchedBelow_ = static_cast<uint32_t>(static_cast<int64_t>(t->watchedBelow_) + n);
}

void Transform::Journal() {
    journaled_ = true;
    gameObject_->GetScene()->moves_.push_back(this);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    localEuler_ = EulerFromQuat(localRotation_);
    Changed();
}

void Transform::SetLocalEulerAngles(const Vec3& euler) {
    localEuler_ = {Repeat360(euler.x), Repeat360(euler.y), Repeat360(euler.z)};
    localRotation_ = QuatFromEuler(euler);
    Changed();
}

Vec3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Changed();
}

Quat Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

bool Transform::ParentRotationIsIdentity() const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t->localRotation_ != Quat(1, 0, 0, 0)) return false;
    return true;
}

Vec3 Transform::EulerAngles() const {
    return ParentRotationIsIdentity() ? localEuler_ : EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(const Vec3& euler) {
    if (ParentRotationIsIdentity())
        SetLocalEulerAngles(euler);
    else
        SetRotation(QuatFromEuler(euler));
}

Vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorldMatrix() * Vec4(p, 1)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(WorldToLocalMatrix() * Vec4(p, 1));
}

} // namespace eng
