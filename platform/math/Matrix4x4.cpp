/*
 * Builds, indexes, multiplies, inverts and prints 4x4 float matrices, and applies them to points
 * and vectors. Checked element access goes through one table of member pointers, and the row,
 * column, product, transpose and text code is built on it. The determinant and the inverse share
 * one path: the matrix is copied into doubles, reduced to 2x2 minors, and rounded back to float at
 * the end. Vectors stand on the right, so in a * b the matrix b acts first.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace platform {

namespace {

// Column-major order, matching operator[].
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Row-major copy in double for the cofactor work.
struct Rows {
    double a[4][4];
};

Rows ToRows(const Matrix4x4& m) {
    Rows r{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) r.a[row][column] = m(row, column);
    return r;
}

// The 2x2 minors of the top two rows (s) and the bottom two rows (c), from which both the
// determinant and the adjugate follow by Laplace expansion.
struct Minors {
    double s0, s1, s2, s3, s4, s5;
    double c0, c1, c2, c3, c4, c5;
    double det;
};

// The s minors take columns (0,1), (0,2), (0,3), (1,2), (1,3), (2,3) in that order, and the c
// minors number the same pairs for rows 2 and 3. The determinant pairs each s with the c of the
// two remaining columns, so their indices add up to 5. Scale(2, 3, 4) gives s0 = 6 and c5 = 4 with
// the other products 0, so det = 24.
Minors ComputeMinors(const Rows& r) {
    const auto& a = r.a;
    Minors m{};
    m.s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    m.s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    m.s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    m.s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    m.s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    m.s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    m.c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    m.c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    m.c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    m.c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    m.c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    m.c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    m.det = m.s0 * m.c5 - m.s1 * m.c4 + m.s2 * m.c3 + m.s3 * m.c2 - m.s4 * m.c1 + m.s5 * m.c0;
    return m;
}

void CheckIndex(int index, int count, const char* message) {
    if (index < 0 || index >= count) throw std::out_of_range(message);
}

}  // namespace

float& Matrix4x4::operator[](int index) {
    CheckIndex(index, 16, "Invalid matrix index!");
    return this->*kElements[index];
}

float& Matrix4x4::operator()(int row, int column) {
    CheckIndex(row, 4, "Invalid matrix index!");
    CheckIndex(column, 4, "Invalid matrix index!");
    // A row step moves the index by one and a column step by four, so (2, 1) becomes 6, which is
    // m21.
    return this->*kElements[row + column * 4];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index, 4, "Invalid column index!");
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index, 4, "Invalid row index!");
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

// The index is checked before the loop, so a bad one throws with the matrix unchanged.
void Matrix4x4::SetColumn(int index, const Vector4& column) {
    CheckIndex(index, 4, "Invalid column index!");
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    CheckIndex(index, 4, "Invalid row index!");
    for (int column = 0; column < 4; ++column) (*this)(index, column) = row[column];
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    // Scaling the columns of the rotation equals Rotate(rotation) * Scale(scale) without a full
    // product. The bottom row keeps the (0, 0, 0, 1) left by Rotate.
    Matrix4x4 m = Rotate(rotation);
    m.m00 *= scale.x;
    m.m10 *= scale.x;
    m.m20 *= scale.x;
    m.m01 *= scale.y;
    m.m11 *= scale.y;
    m.m21 *= scale.y;
    m.m02 *= scale.z;
    m.m12 *= scale.z;
    m.m22 *= scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 m = identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

// Expects a unit quaternion, as nothing here divides by the norm. The entries must stay in step
// with Quaternion's operator* on a vector. For 90 degrees about y, yy and wy are 1, so m02 = 1 and
// m20 = -1: +z turns to +x and +x to -z.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            r(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) +
                             a(row, 2) * b(2, column) + a(row, 3) * b(3, column);
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int column = 0; column < 4; ++column)
        if (!(a.GetColumn(column) == b.GetColumn(column))) return false;
    return true;
}

float Matrix4x4::determinant() const {
    return static_cast<float>(ComputeMinors(ToRows(*this)).det);
}

// Returns true with the inverse in result, or false with result set to zero. The input is copied
// into rows first, so result may be the same object as m.
bool Matrix4x4::Inverse(const Matrix4x4& m, Matrix4x4& result) {
    const Rows rows = ToRows(m);
    const auto& a = rows.a;
    const Minors n = ComputeMinors(rows);
    // Singular means exactly zero, with no tolerance, so tiny scales still invert: 1e-15 on each
    // axis gives a determinant near 1e-45, which a double holds at full precision. A NaN or
    // infinite determinant is rejected too.
    if (n.det == 0.0 || !std::isfinite(n.det)) {
        result = zero();
        return false;
    }
    const double inv = 1.0 / n.det;
    // This is the adjugate times 1 / det. Its first two columns use the bottom-row minors c, the
    // last two the top-row minors s. For Scale(2, 4, 5), det = 40 and b[0][0] = 4 * 5 / 40 = 0.5.
    const double b[4][4] = {
        {(a[1][1] * n.c5 - a[1][2] * n.c4 + a[1][3] * n.c3) * inv,
         (-a[0][1] * n.c5 + a[0][2] * n.c4 - a[0][3] * n.c3) * inv,
         (a[3][1] * n.s5 - a[3][2] * n.s4 + a[3][3] * n.s3) * inv,
         (-a[2][1] * n.s5 + a[2][2] * n.s4 - a[2][3] * n.s3) * inv},
        {(-a[1][0] * n.c5 + a[1][2] * n.c2 - a[1][3] * n.c1) * inv,
         (a[0][0] * n.c5 - a[0][2] * n.c2 + a[0][3] * n.c1) * inv,
         (-a[3][0] * n.s5 + a[3][2] * n.s2 - a[3][3] * n.s1) * inv,
         (a[2][0] * n.s5 - a[2][2] * n.s2 + a[2][3] * n.s1) * inv},
        {(a[1][0] * n.c4 - a[1][1] * n.c2 + a[1][3] * n.c0) * inv,
         (-a[0][0] * n.c4 + a[0][1] * n.c2 - a[0][3] * n.c0) * inv,
         (a[3][0] * n.s4 - a[3][1] * n.s2 + a[3][3] * n.s0) * inv,
         (-a[2][0] * n.s4 + a[2][1] * n.s2 - a[2][3] * n.s0) * inv},
        {(-a[1][0] * n.c3 + a[1][1] * n.c1 - a[1][2] * n.c0) * inv,
         (a[0][0] * n.c3 - a[0][1] * n.c1 + a[0][2] * n.c0) * inv,
         (-a[3][0] * n.s3 + a[3][1] * n.s1 - a[3][2] * n.s0) * inv,
         (a[2][0] * n.s3 - a[2][1] * n.s1 + a[2][2] * n.s0) * inv},
    };
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result(row, column) = static_cast<float>(b[row][column]);
    return true;
}

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 result;
    // The returned flag can be dropped because a failed call has already set result to zero.
    Inverse(*this, result);
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 t;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) t(column, row) = (*this)(row, column);
    return t;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03,
                    m10 * p.x + m11 * p.y + m12 * p.z + m13,
                    m20 * p.x + m21 * p.y + m22 * p.z + m23};
    // An affine matrix gives w = 1 and the same result as MultiplyPoint3x4. With an identity whose
    // bottom row is changed to (0, 0, 1, 0), the point (2, 4, 2) has w = 2 and becomes (1, 2, 1).
    const float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    return r * (1.0f / w);
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the fourth column, so translation has no effect on directions and offsets. It matches
// multiplying (x, y, z, 0) and dropping the last component.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

std::string Matrix4x4::ToString(int decimals) const {
    std::string text;
    // At the default 5 decimals the longest finite float takes 47 characters: a sign, 39 digits,
    // the point, 5 decimals and the separator.
    char buffer[64];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            std::snprintf(buffer, sizeof buffer, column < 3 ? "%.*f\t" : "%.*f\n", decimals,
                          (*this)(row, column));
            text += buffer;
        }
    }
    return text;
}

}  // namespace platform
