/*
 * Integer vectors in two and three dimensions, plus hashes that let them serve as keys in
 * unordered containers. Component arithmetic runs through the detail helpers, so overflow wraps
 * and a zero divisor throws. Lengths and distances are computed in double, whereas sqrMagnitude
 * stays an int and can wrap. Moving to the float vectors is implicit; coming back takes an
 * explicit choice of RoundToInt, FloorToInt or CeilToInt. Equality is exact, which the hashes rely
 * on.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

namespace detail {
// Integer vector arithmetic wraps on overflow instead of being undefined.
constexpr int WrapAdd(int a, int b) {
    // Unsigned arithmetic is defined to wrap, while signed overflow is undefined. With a 32-bit
    // int, 2147483647 + 1 comes out as -2147483648.
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
constexpr int WrapSub(int a, int b) {
    // Also serves as negation in the form WrapSub(0, a), where the lowest int maps to itself.
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}
constexpr int WrapMul(int a, int b) {
    // 65536 * 65536 is 2^32, so with a 32-bit int the result is 0.
    return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b));
}
inline int CheckedDiv(int a, int b) {
    // Checked before dividing because integer division by zero is undefined and would not raise a
    // C++ exception by itself.
    if (b == 0) throw std::domain_error("Attempted to divide by zero.");
    // The lowest int divided by -1 has no int result and is undefined; negating with wrap gives
    // the lowest int back, and for other values the ordinary quotient.
    if (b == -1) return WrapSub(0, a);
    // Truncates toward zero: -7 / 2 is -3, where rounding down would give -4.
    return a / b;
}
}  // namespace detail

// Exact 2D integer coordinate. It turns into Vector2 without a cast, so it can be handed to
// functions taking float vectors.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    // float holds integers exactly up to 16777216; 16777217 becomes 16777216.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    int& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range(
                    "Invalid Vector2Int index addressed: " + std::to_string(index) + "!");
        }
    }
    int operator[](int index) const { return const_cast<Vector2Int&>(*this)[index]; }

    void Set(int newX, int newY) {
        x = newX;
        y = newY;
    }

    constexpr int sqrMagnitude() const {
        // Enough for comparing short vectors, but it wraps: with a 32-bit int, (65536, 0) gives 0
        // and (46341, 0) a negative number. Use magnitude() for large components.
        return detail::WrapAdd(detail::WrapMul(x, x), detail::WrapMul(y, y));
    }
    float magnitude() const {
        // Squares taken in double do not wrap, which is why sqrMagnitude() is not used here.
        const double dx = x, dy = y;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
    static float Distance(const Vector2Int& a, const Vector2Int& b) {
        // Casting before the subtraction matters: the int difference of two far apart points could
        // overflow. With a.x 2000000000 and b.x -2000000000 the difference is 4000000000.
        const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }

    friend constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) {
        return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y)};
    }
    friend constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) {
        return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y)};
    }
    friend constexpr Vector2Int operator-(const Vector2Int& a) {
        return {detail::WrapSub(0, a.x), detail::WrapSub(0, a.y)};
    }
    friend constexpr Vector2Int operator*(const Vector2Int& a, const Vector2Int& b) {
        // Component-wise, not a dot product: (2, 3) * (4, 5) is (8, 15).
        return {detail::WrapMul(a.x, b.x), detail::WrapMul(a.y, b.y)};
    }
    friend constexpr Vector2Int operator*(const Vector2Int& a, int d) {
        return {detail::WrapMul(a.x, d), detail::WrapMul(a.y, d)};
    }
    friend constexpr Vector2Int operator*(int d, const Vector2Int& a) { return a * d; }
    // Truncating integer division; throws std::domain_error for 0.
    friend Vector2Int operator/(const Vector2Int& a, int d) {
        return {detail::CheckedDiv(a.x, d), detail::CheckedDiv(a.y, d)};
    }
    Vector2Int& operator+=(const Vector2Int& b) { return *this = *this + b; }
    Vector2Int& operator-=(const Vector2Int& b) { return *this = *this - b; }
    Vector2Int& operator*=(int d) { return *this = *this * d; }
    friend constexpr bool operator==(const Vector2Int& a, const Vector2Int& b) {
        return a.x == b.x && a.y == b.y;
    }

    static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) { return a * b; }
    void Scale(const Vector2Int& b) { *this = *this * b; }
    void Clamp(const Vector2Int& min, const Vector2Int& max) {
        // The upper bound is applied last and wins when the bounds cross: x 4 with min 5 and max 3
        // gives 3. Both bounds are inclusive.
        x = Mathf::Min(max.x, Mathf::Max(min.x, x));
        y = Mathf::Min(max.y, Mathf::Max(min.y, y));
    }

    static Vector2Int RoundToInt(const Vector2& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
    }
    static Vector2Int FloorToInt(const Vector2& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
    }
    static Vector2Int CeilToInt(const Vector2& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)};
    }

    std::string ToString() const {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
};

// 3D counterpart of Vector2Int under the same rules for wrapping and division. Building one from a
// Vector2Int is implicit and sets z to 0.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3Int(int x_, int y_) : x(x_), y(y_) {}
    constexpr Vector3Int(const Vector2Int& v) : x(v.x), y(v.y) {}
    // Has to be asked for with a cast, since z is lost.
    constexpr explicit operator Vector2Int() const { return {x, y}; }
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    int& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range(
                    "Invalid Vector3Int index addressed: " + std::to_string(index) + "!");
        }
    }
    int operator[](int index) const { return const_cast<Vector3Int&>(*this)[index]; }

    void Set(int newX, int newY, int newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    constexpr int sqrMagnitude() const {
        // With a 32-bit int the sum wraps here too: (65536, 0, 0) gives 0.
        return detail::WrapAdd(detail::WrapAdd(detail::WrapMul(x, x), detail::WrapMul(y, y)),
                               detail::WrapMul(z, z));
    }
    float magnitude() const {
        const double dx = x, dy = y, dz = z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    static float Distance(const Vector3Int& a, const Vector3Int& b) {
        // One cast operand per subtraction is enough, as the other is then converted to double.
        const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y,
                     dz = static_cast<double>(a.z) - b.z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }

    friend constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
        return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y), detail::WrapAdd(a.z, b.z)};
    }
    friend constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) {
        return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y), detail::WrapSub(a.z, b.z)};
    }
    friend constexpr Vector3Int operator-(const Vector3Int& a) {
        return {detail::WrapSub(0, a.x), detail::WrapSub(0, a.y), detail::WrapSub(0, a.z)};
    }
    friend constexpr Vector3Int operator*(const Vector3Int& a, const Vector3Int& b) {
        return {detail::WrapMul(a.x, b.x), detail::WrapMul(a.y, b.y), detail::WrapMul(a.z, b.z)};
    }
    friend constexpr Vector3Int operator*(const Vector3Int& a, int d) {
        return {detail::WrapMul(a.x, d), detail::WrapMul(a.y, d), detail::WrapMul(a.z, d)};
    }
    friend constexpr Vector3Int operator*(int d, const Vector3Int& a) { return a * d; }
    // Truncating integer division; throws std::domain_error for 0.
    friend Vector3Int operator/(const Vector3Int& a, int d) {
        return {detail::CheckedDiv(a.x, d), detail::CheckedDiv(a.y, d), detail::CheckedDiv(a.z, d)};
    }
    Vector3Int& operator+=(const Vector3Int& b) { return *this = *this + b; }
    Vector3Int& operator-=(const Vector3Int& b) { return *this = *this - b; }
    Vector3Int& operator*=(int d) { return *this = *this * d; }
    friend constexpr bool operator==(const Vector3Int& a, const Vector3Int& b) {
        // Exact, unlike Vector3, where nearby values compare equal.
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }

    static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) { return a * b; }
    void Scale(const Vector3Int& b) { *this = *this * b; }
    void Clamp(const Vector3Int& min, const Vector3Int& max) {
        // Each axis is clamped on its own, into a box whose edges are included; where min exceeds
        // max, max wins.
        x = Mathf::Min(max.x, Mathf::Max(min.x, x));
        y = Mathf::Min(max.y, Mathf::Max(min.y, y));
        z = Mathf::Min(max.z, Mathf::Max(min.z, z));
    }

    static Vector3Int RoundToInt(const Vector3& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(const Vector3& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }

    std::string ToString() const {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
    }
};

}  // namespace platform

// Makes Vector2Int usable as a key in std::unordered_map and std::unordered_set. Equal vectors
// must hash alike, so this may not read a field that operator== ignores.
template <>
struct std::hash<platform::Vector2Int> {
    std::size_t operator()(const platform::Vector2Int& v) const noexcept {
        const auto h = std::hash<int>{};
        // The multiply and add treat y differently from x. A plain XOR of the two hashes would
        // give 0 for each vector with x equal to y, and the same value for (1, 2) and (2, 1).
        return h(v.x) ^ (h(v.y) * 0x9e3779b9u + 0x7f4a7c15u);
    }
};

// Same contract as the hash above, for the three fields that Vector3Int compares.
template <>
struct std::hash<platform::Vector3Int> {
    std::size_t operator()(const platform::Vector3Int& v) const noexcept {
        const auto h = std::hash<int>{};
        std::size_t seed = h(v.x);
        // The seed so far is shifted and added in before the XOR, so a component's effect depends
        // on its place and (1, 2, 3) need not collide with (3, 2, 1). Unsigned overflow wraps here
        // by definition.
        seed ^= h(v.y) + 0x9e3779b9u + (seed << 6) + (seed >> 2);
        seed ^= h(v.z) + 0x9e3779b9u + (seed << 6) + (seed >> 2);
        return seed;
    }
};
