/*
 * Declares a capsule collider whose dimensions are kept unscaled, with the transform's scale
 * applied only in Shape.
 */
#pragma once

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace platform {

// A capsule along `direction` (0 x, 1 y, 2 z) whose `height` counts both caps.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void center(const Vector3& value);
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);
    int direction() const { return direction_; }
    // Values outside 0 to 2 are clamped, so 5 is stored as 2.
    void direction(int value);

    ColliderShape Shape() const override;
    static void Describe(TypeBuilder<CapsuleCollider>& type);

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
    // With the default radius of 0.5 this leaves a straight middle section of 1.
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace platform
