/*
 * Holds a game object's pose and its links to parent and children, storing the pose only relative
 * to the parent. Accessors without "local" in their name work in world space and are computed
 * through the ancestors, so they cost more the deeper the object sits. A setter shares its
 * getter's name and is told apart by its argument. The constructor and the links are private, open
 * to World and GameObject as friends.
 */
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

// Position, rotation and scale of a game object, and its place in the hierarchy.
// Every game object has exactly one, as its first component.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    // Writes the stored value directly; the world poses of descendants follow, since they are
    // computed from it.
    void localPosition(const Vector3& value) { localPosition_ = value; }
    Quaternion localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& value) { localRotation_ = value; }
    Vector3 localScale() const { return localScale_; }
    void localScale(const Vector3& value) { localScale_ = value; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void localEulerAngles(const Vector3& degrees) { localRotation_ = Quaternion::Euler(degrees); }

    Vector3 position() const;
    void position(const Vector3& value);
    Quaternion rotation() const;
    void rotation(const Quaternion& value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    // The angles are turned into a quaternion and not kept, so reading them back can give another
    // triple for the same rotation.
    void eulerAngles(const Vector3& degrees) { rotation(Quaternion::Euler(degrees)); }
    // Has no setter, because a world scale under rotated parents cannot in general be stored as
    // three local factors.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // The axes come from rotation alone, so scale does not change their length.
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    // Builds the matrix of the whole chain and inverts it on each call; for many points, fetch it
    // once.
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Rotation only.
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    // Rotation and scale.
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    // Moves along the object's own axes unless inWorldSpace is set; Rotate has the same default.
    void Translate(const Vector3& delta, bool inWorldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    // Keeping the world pose by default, as a re-parent in the editor does.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void parent(Transform* value) { SetParent(value, true); }
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // This is the live list, not a copy: re-parenting or reordering children while looping over it
    // can invalidate the iterators.
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view nameOrPath) const;
    void DetachChildren();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class World;
    friend class GameObject;
    Transform() = default;

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    // Null for a root. The links are plain pointers, and this class deletes neither parent nor
    // children.
    Transform* parent_ = nullptr;
    // The order here is the sibling order that SetSiblingIndex edits and Find searches.
    std::vector<Transform*> children_;
};

}  // namespace platform
