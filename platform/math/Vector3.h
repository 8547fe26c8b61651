/*
 * Three-component float vector for positions, directions and displacements, with the same value
 * style as Vector2 and free conversion to and from it. Dot and Cross are the base for the
 * geometric helpers: SignedAngle takes its sign from them, and Project and ProjectOnPlane split a
 * vector into the part along a direction and the rest. Functions that divide by a length test it
 * first and fall back to a fixed result or an input. SmoothDamp keeps its velocity in a caller's
 * variable that must be passed again on each step.
 */
#pragma once

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace platform {

// Left-handed, y up, +z forward.
struct Vector3 {
    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    // z = 0, and back: the 2D and 3D vectors convert freely.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}
    // Drops z silently, so a Vector3 can be passed where a Vector2 is taken; a round trip through
    // Vector2 loses z.
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Invalid Vector3 index!");
        }
    }
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Zero when too short to give a direction.
    Vector3 normalized() const {
        // Short vectors give zero instead of a huge or NaN result, so a caller that needs a unit
        // vector has to check for zero.
        const float mag = magnitude();
        return mag > kEpsilon ? Vector3(x / mag, y / mag, z / mag) : zero();
    }
    void Normalize() { *this = normalized(); }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float d) {
        return {a.x * d, a.y * d, a.z * d};
    }
    friend constexpr Vector3 operator*(float d, const Vector3& a) {
        return {a.x * d, a.y * d, a.z * d};
    }
    friend constexpr Vector3 operator/(const Vector3& a, float d) {
        return {a.x / d, a.y / d, a.z / d};
    }
    Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
    Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }

    // Approximate: the difference is shorter than kEpsilon.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        return (a - b).sqrMagnitude() < 9.99999944e-11f;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Argument order matters: right cross up gives (0, 0, 1), which is forward, and up cross
        // right gives back.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    void Scale(const Vector3& b) { *this = Scale(*this, b); }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                               float maxDistanceDelta) {
        const Vector3 to = target - current;
        const float sqDist = to.sqrMagnitude();
        // Comparing squares needs the test for a non-negative maxDistanceDelta, because squaring
        // would hide a negative step, which moves away from the target instead.
        if (sqDist == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + to / std::sqrt(sqDist) * maxDistanceDelta;
    }

    // Unsigned angle in degrees, 0 when either vector is too short.
    static float Angle(const Vector3& from, const Vector3& to) {
        // One square root covers both vectors: the root of the product of the squares is the
        // product of the lengths. Lengths 3 and 4 give sqrt(9 * 16) = 12.
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the quotient just past 1 or -1 for nearly parallel vectors, where acos
        // would return NaN.
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Positive when a positive rotation about `axis` turns `from` towards `to`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // The axis affects the sign alone; the angle is the full one between the vectors, not one
        // measured in the plane across the axis. From forward to right about up the cross product
        // is (0, 1, 0), so the result is +90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    // Zero for a zero normal.
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        // Dividing by the squared length allows a normal of other than unit length: (3, 4, 0) on
        // (2, 0, 0) gives 6 / 4 = 1.5, so (3, 0, 0).
        const float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < Mathf::Epsilon) return zero();
        return onNormal * (Dot(v, onNormal) / sqrMag);
    }
    // The vector itself for a zero normal.
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        const float sqrMag = Dot(planeNormal, planeNormal);
        if (sqrMag < Mathf::Epsilon) return v;
        // Removes the part that Project would return, so (3, 4, 0) with normal (2, 0, 0) leaves
        // (0, 4, 0).
        return v - planeNormal * (Dot(v, planeNormal) / sqrMag);
    }
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        // The normal must have unit length for a true mirror image; a longer one scales the
        // correction by its length squared.
        return -2.0f * Dot(normal, direction) * normal + direction;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
        return v;
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }

    // Critically damped spring towards target, never overshooting it.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
        // currentVelocity is read and written, so use one variable per moving value and keep it
        // between calls. From 0 towards 10 at rest, with smoothTime 1, deltaTime 0.5 and a high
        // maxSpeed: k is 1, decay about 0.368, the output about 2.63 and the new velocity about
        // 7.37.
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float k = omega * deltaTime;
        const float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
        const Vector3 originalTarget = target;
        const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        target = current - change;
        const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
        // temp has to be ready by now, since it is built from the velocity that this line
        // replaces.
        currentVelocity = (currentVelocity - omega * temp) * decay;
        Vector3 output = target + (change + temp) * decay;
        // Tests against the saved target, as target itself may have been moved closer by the speed
        // limit.
        if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
            output = originalTarget;
            currentVelocity = zero();
        }
        return output;
    }

    std::string ToString(int decimals = 2) const {
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, "(%.*f, %.*f, %.*f)", decimals, x, decimals, y,
                      decimals, z);
        return buffer;
    }
};

}  // namespace platform
