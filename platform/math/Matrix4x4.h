#pragma once

#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

// 4x4 float matrix acting on column vectors; mRC is row R, column C. Stored column by column,
// so operator[](i) is element (i % 4, i / 4).
struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3)
        : m00(column0.x),
          m10(column0.y),
          m20(column0.z),
          m30(column0.w),
          m01(column1.x),
          m11(column1.y),
          m21(column1.z),
          m31(column1.w),
          m02(column2.x),
          m12(column2.y),
          m22(column2.z),
          m32(column2.w),
          m03(column3.x),
          m13(column3.y),
          m23(column3.z),
          m33(column3.w) {}

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f},
                {0.0f, 1.0f, 0.0f, 0.0f},
                {0.0f, 0.0f, 1.0f, 0.0f},
                {0.0f, 0.0f, 0.0f, 1.0f}};
    }

    // Throw std::out_of_range outside 0..15 (or 0..3 for row and column).
    float& operator[](int index);
    float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }
    float& operator()(int row, int column);
    float operator()(int row, int column) const {
        return const_cast<Matrix4x4&>(*this)(row, column);
    }

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);

    // Scale first, then rotation, then translation.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    void SetTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
        *this = TRS(position, rotation, scale);
    }
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);
    // Column by column with the approximate Vector4 comparison.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);

    float determinant() const;
    // The zero matrix when singular; Inverse() reports that case.
    Matrix4x4 inverse() const;
    static bool Inverse(const Matrix4x4& m, Matrix4x4& result);
    Matrix4x4 transpose() const;
    bool isIdentity() const { return *this == identity(); }

    // Full projective transform, divided by w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform: the bottom row is taken to be (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Rotation and scale only.
    Vector3 MultiplyVector(const Vector3& vector) const;

    // Rows on lines, elements separated by tabs.
    std::string ToString(int decimals = 5) const;
};

}  // namespace platform
