/*
 * Two-component float vector used as a plain value: the arithmetic operators and static functions
 * return new vectors, while Set, Normalize, the one-argument Scale and the compound assignments
 * change the object in place. Code that merely compares lengths stays with the squares to avoid a
 * square root. normalized, MoveTowards and Angle test for degenerate input before they divide; the
 * division operators have no such test. SmoothDamp is the one function with state between calls,
 * held by the caller in the velocity it passes in.
 */
#pragma once

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"

namespace platform {

struct Vector2 {
    static constexpr float kEpsilon = 0.00001f;
    // Threshold for the product of two lengths in Angle, whereas kEpsilon is for a single length.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Invalid Vector2 index!");
        }
    }
    // Reuses the switch above, including its exception; the component is copied out, so nothing is
    // written through the cast.
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Zero when too short to give a direction.
    Vector2 normalized() const {
        const float mag = magnitude();
        return mag > kEpsilon ? Vector2(x / mag, y / mag) : zero();
    }
    void Normalize() { *this = normalized(); }
    static Vector2 Normalize(const Vector2& v) { return v.normalized(); }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    // Component-wise, as the engine's 2D vectors allow.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
        return {a.x / b.x, a.y / b.y};
    }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
    Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }

    // Approximate: the difference is shorter than kEpsilon.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        // Compares squares, the constant being about kEpsilon * kEpsilon. The relation is not
        // transitive: a can equal b and b equal c while a and c differ.
        return (a - b).sqrMagnitude() < 9.99999944e-11f;
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return a * b; }
    void Scale(const Vector2& b) { *this = *this * b; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                               float maxDistanceDelta) {
        const Vector2 to = target - current;
        const float sqDist = to.sqrMagnitude();
        // Snaps to the target when one step would reach it; the zero test also keeps the division
        // below from dividing by 0. A negative step skips the snap and moves away from the target.
        if (sqDist == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // From (0, 0) to (3, 4) with step 2: the distance is 5, so the result is (1.2, 1.6).
        return current + to / std::sqrt(sqDist) * maxDistanceDelta;
    }

    // Unsigned angle in degrees, 0 when either vector is too short.
    static float Angle(const Vector2& from, const Vector2& to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Positive counterclockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign is that of the 2D cross product: right to up gives 1 * 1 - 0 * 0 = 1, so +90
        // degrees.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }

    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        // Expects a unit normal, since nothing here divides by its length. (1, -1) against normal
        // (0, 1) has dot -1 and becomes (1, 1).
        return -2.0f * Dot(normal, direction) * normal + direction;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
        return v;
    }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }

    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
        // Keeps smoothTime above zero, so omega stays finite.
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float k = omega * deltaTime;
        // Approximates exp(-k) without calling exp: for k = 1 it gives 1 / 2.715, about 0.368.
        const float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
        // Saved because target is replaced below, and the overshoot test needs the real one.
        const Vector2 originalTarget = target;
        // Limiting the distance considered limits the speed; target is then moved so that change
        // still spans the gap to it.
        const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        target = current - change;
        const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * decay;
        Vector2 output = target + (change + temp) * decay;
        // A positive dot product means the output lies beyond the target as seen from the start,
        // so it is pinned there and the velocity dropped.
        if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
            output = originalTarget;
            currentVelocity = zero();
        }
        return output;
    }

    std::string ToString(int decimals = 2) const {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "(%.*f, %.*f)", decimals, x, decimals, y);
        return buffer;
    }
};

}  // namespace platform
