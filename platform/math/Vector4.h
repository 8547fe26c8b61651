/*
 * Four-component float vector that extends Vector2 and Vector3 and can be built from either, with
 * the added components at 0. It follows their value style: arithmetic, interpolation and
 * per-component functions return new vectors, and the length-based ones run over all four
 * components, w included. Two conversions lead down, an implicit one to Vector3 and an explicit
 * one to Vector2, and both simply drop what does not fit. Equality allows a small distance, so two
 * vectors that compare equal may still differ.
 */
#pragma once

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Vector4 {
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
    // Missing components are 0.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}
    // w is dropped, not divided by: (2, 4, 6, 2) becomes (2, 4, 6).
    constexpr operator Vector3() const { return {x, y, z}; }
    // Explicit so that Vector3(v4) has one way to convert, not two.
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Vector4 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector4 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                Mathf::NegativeInfinity};
    }

    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Invalid Vector4 index!");
        }
    }
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        const float mag = magnitude();
        // (2, 2, 2, 2) has length 4 and becomes (0.5, 0.5, 0.5, 0.5). w counts like the others, so
        // a nonzero w changes how far x, y and z are scaled.
        return mag > kEpsilon ? Vector4(x / mag, y / mag, z / mag, w / mag) : zero();
    }
    void Normalize() { *this = normalized(); }
    static Vector4 Normalize(const Vector4& v) { return v.normalized(); }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) {
        return {a.x * d, a.y * d, a.z * d, a.w * d};
    }
    friend constexpr Vector4 operator*(float d, const Vector4& a) { return a * d; }
    friend constexpr Vector4 operator/(const Vector4& a, float d) {
        return {a.x / d, a.y / d, a.z / d, a.w / d};
    }
    Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
    Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }

    // Approximate: the difference is shorter than kEpsilon.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        // The constant is about kEpsilon squared, which saves the square root that a length test
        // would need.
        return (a - b).sqrMagnitude() < 9.99999944e-11f;
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    void Scale(const Vector4& b) { *this = Scale(*this, b); }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        // t is used as given: from 0 to 10, 1.5 gives 15 and -0.5 gives -5. At t 1 rounding can
        // leave a result slightly off b.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target,
                               float maxDistanceDelta) {
        const Vector4 to = target - current;
        const float sqDist = to.sqrMagnitude();
        // Covers arrival and a start already on the target, which would otherwise divide by 0. A
        // step of 0 elsewhere falls through and returns current.
        if (sqDist == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + to / std::sqrt(sqDist) * maxDistanceDelta;
    }
    // Zero for a zero target.
    static constexpr Vector4 Project(const Vector4& a, const Vector4& b) {
        // b need not have unit length, because the quotient divides by its square: (1, 2, 3, 4) on
        // (0, 0, 0, 2) gives 8 / 4 = 2, so (0, 0, 0, 4).
        const float sqrMag = Dot(b, b);
        if (sqrMag < Mathf::Epsilon) return zero();
        return b * (Dot(a, b) / sqrMag);
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        // Chosen per component, so the result may equal neither argument: (1, 5, 0, 0) and (2, 3,
        // 0, 0) give (1, 3, 0, 0).
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
                Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
                Mathf::Max(a.w, b.w)};
    }

    std::string ToString(int decimals = 2) const {
        // Room for four floats of up to 43 characters at 2 decimals; with many more decimals
        // snprintf cuts the text and still ends it with a zero byte.
        char buffer[200];
        std::snprintf(buffer, sizeof buffer, "(%.*f, %.*f, %.*f, %.*f)", decimals, x, decimals, y,
                      decimals, z, decimals, w);
        return buffer;
    }
};

}  // namespace platform
