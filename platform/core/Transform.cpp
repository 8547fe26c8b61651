/*
 * Computes world poses from parent-relative ones by walking up the parent chain on each call, with
 * nothing cached, so a change to an ancestor shows at once below it. The world setters do the
 * reverse and store a local value. SetParent leaves the relinking to World and then restores the
 * world pose if asked. Sibling order is the order of the parent's child list or, for a root, of
 * its scene's root list.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::position(const Vector3& value) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(value) : value;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::rotation(const Quaternion& value) {
    // World rotation is parent * local, so the local one is found by multiplying by the parent's
    // inverse on the left.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value;
}

// Multiplies the scales axis by axis and leaves rotation out, so it is only approximate when a
// rotated child sits under an unevenly scaled parent. A scale of (3,1,1) under (2,1,1) gives
// (6,1,1).
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    position(p);
    rotation(r);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The parent's matrix stands on the left, so a point goes through the local transform first.
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    // A local delta is only rotated, not scaled: a step of 1 covers 1 world unit even on an object
    // scaled by 5.
    position(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    Quaternion r = Quaternion::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (inWorldSpace)
        rotation(r * rotation());
    else
        localRotation_ = localRotation_ * r;
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - position();
    // A target within about 0.000001 units gives no usable direction, so the rotation stays as it
    // was.
    if (forward.sqrMagnitude() < 1e-12f) return;
    rotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A loop in the hierarchy would leave every walk along parent_ without an end.
    if (newParent == this || (newParent && newParent->IsChildOf(this)))
        throw std::invalid_argument("A transform cannot be parented to itself or a descendant");
    // The world values are worked out through parent_, so they have to be read before the link
    // changes.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    World::Current().Reparent(this, newParent);
    // Here the local values stay as they are, and the world pose follows from the new parent.
    if (!worldPositionStays) return;
    position(worldPosition);
    rotation(worldRotation);
    if (parent_) {
        Vector3 ps = parent_->lossyScale();
        // An axis on which the parent's scale is 0 cannot be undone and gets 0 instead of a
        // division by zero. A world scale of 6 under a parent scale of 2 becomes a local 3.
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        localScale_ =
            Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
    } else {
        localScale_ = worldScale;
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("Transform child out of bounds");
    return children_[index];
}

// Takes the first child that matches each name and does not go back: if two children are called
// "A" and only the second holds "B", "A/B" finds nothing. Empty parts are skipped, so "/A//B"
// works like "A/B".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    // A path with no names in it, such as "" or "/", gives null and not this transform.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // Walks over a copy, so that re-parenting can alter children_ without upsetting the loop.
    auto children = children_;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    SceneData* scene = gameObject()->sceneData();
    // A root that belongs to no scene has no list to be found in and reports 0.
    if (!scene) return 0;
    const auto& roots = scene->roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the erase, so the index counts places in the list without the item. In
        // [A,B,C], moving A to 2, or to any higher index, gives [B,C,A].
        int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (parent_)
        move(parent_->children_, this);
    else if (gameObject()->sceneData())
        move(gameObject()->sceneData()->roots, gameObject());
}

void Transform::SetAsLastSibling() {
    // Relies on SetSiblingIndex clamping the index to the end of the list.
    SetSiblingIndex(1 << 30);
}

}  // namespace platform
