#pragma once

#include <string>

#include "platform/math/Vector3.h"

namespace platform {

// Unit quaternion rotation. Euler angles are degrees in the engine's order: a rotation about
// z, then about x, then about y (q = qy * qx * qz), left-handed with y up and +z forward.
struct Quaternion {
    // Dot products above 1 - kEpsilon count as the same rotation.
    static constexpr float kEpsilon = 0.000001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    float& operator[](int index);
    float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // Composition: (a * b) * v rotates v by b first, then by a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
    }
    // Same rotation within kEpsilon. q and -q are the same rotation but do not compare equal;
    // Angle() treats them as one.
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return IsEqualUsingDot(Dot(a, b));
    }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Each angle in [0, 360). At x = +-90 the z angle is folded into y and reads 0.
    Vector3 eulerAngles() const;
    void eulerAngles(const Vector3& value) { *this = Euler(value); }

    // Identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Angle in [0, 180] degrees about a unit axis; the identity gives 0 about +x.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // Rotation whose +z looks along forward with +y as close to upwards as it can be.
    // A zero forward gives the identity. A forward parallel to upwards has no unique answer:
    // the result is then the shortest rotation from +z onto forward, so looking straight up
    // turns +y towards -z.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up()) {
        *this = LookRotation(view, up);
    }
    // Shortest rotation taking the direction of from onto the direction of to; identity if
    // either is zero. Opposite directions turn 180 degrees about an axis perpendicular to from.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    void SetFromToRotation(const Vector3& from, const Vector3& to) {
        *this = FromToRotation(from, to);
    }

    // The conjugate scaled by the squared norm; the zero quaternion maps to itself.
    static Quaternion Inverse(const Quaternion& q);

    // Normalised linear blend along the short way; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Constant angular speed along the short way; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta; a negative delta turns away.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta);

    // The identity when the norm is too small to divide by.
    static Quaternion Normalize(const Quaternion& q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }

    std::string ToString(int decimals = 5) const;

private:
    static constexpr bool IsEqualUsingDot(float dot) { return dot > 1.0f - kEpsilon; }
};

}  // namespace platform
