/*
 * Checks Matrix4x4 against results reached another way: transforms built from position, rotation
 * and scale are compared with the same steps done by Quaternion and Vector3, and inverses are
 * multiplied back to the identity. Whole matrices mostly go through NearlyEqual with a stated
 * tolerance, while vectors rely on their own tolerant operator==. The remaining tests pin down the
 * storage order, the index checks and the order in which a product applies its factors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/math/MathPrinters.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

using platform::Matrix4x4;
using platform::Quaternion;
using platform::Vector3;
using platform::Vector4;

namespace {

::testing::AssertionResult NearlyEqual(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    // The flat index runs down the columns, so a reported element i is column i / 4, row i % 4.
    for (int i = 0; i < 16; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "element " << i << ": " << a[i] << " vs " << b[i] << "\n"
                   << a.ToString() << "vs\n"
                   << b.ToString();
    }
    return ::testing::AssertionSuccess();
}

// One transform to build; the Euler angles are in degrees.
struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

const TrsCase kTrsCases[] = {
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
    {{1.0f, -2.0f, 3.0f}, {30.0f, 45.0f, -60.0f}, {1.0f, 1.0f, 1.0f}},
    {{10.0f, 0.5f, -7.0f}, {-15.0f, 200.0f, 5.0f}, {2.0f, 0.5f, 3.0f}},
    {{0.0f, 100.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, {-1.0f, 1.0f, 1.0f}},  // mirrored
};

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    const Vector3 point{0.7f, -1.3f, 2.2f};
    for (const TrsCase& c : kTrsCases) {
        const Quaternion rotation = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, rotation, c.scale);
        // The expected point is worked out without a matrix, so an error in TRS cannot hide in
        // both sides.
        const Vector3 expected = c.position + rotation * Vector3::Scale(c.scale, point);
        EXPECT_EQ(m.MultiplyPoint3x4(point), expected);
        // The bottom row of such a matrix is 0, 0, 0, 1, so w is 1 and the divide in MultiplyPoint
        // changes nothing.
        EXPECT_EQ(m.MultiplyPoint(point), expected);
        // Directions take scale and rotation but no translation.
        EXPECT_EQ(m.MultiplyVector(point), rotation * Vector3::Scale(c.scale, point));
        EXPECT_TRUE(NearlyEqual(m,
                                Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(rotation) *
                                    Matrix4x4::Scale(c.scale),
                                1e-5f));
        // A rotation has determinant 1, so only the scales count: 2 * 0.5 * 3 = 3 for the third
        // case and -1 for the mirrored one.
        EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4Test, InverseUndoesTrs) {
    const Vector3 point{3.0f, 1.0f, -4.0f};
    for (const TrsCase& c : kTrsCases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        const Matrix4x4 inv = m.inverse();
        EXPECT_TRUE(NearlyEqual(inv * m, Matrix4x4::identity(), 1e-5f));
        EXPECT_TRUE(NearlyEqual(m * inv, Matrix4x4::identity(), 1e-5f));
        EXPECT_EQ(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(point)), point);
    }
}

TEST(Matrix4x4Test, InverseOfAGeneralProjectiveMatrix) {
    Matrix4x4 m;
    m.SetRow(0, Vector4(2.0f, 0.5f, -1.0f, 3.0f));
    m.SetRow(1, Vector4(0.0f, 1.5f, 2.0f, -1.0f));
    m.SetRow(2, Vector4(1.0f, -2.0f, 0.5f, 0.0f));
    // This row makes w depend on the point, so an inverse that assumes a bottom row of 0, 0, 0, 1
    // would fail.
    m.SetRow(3, Vector4(0.2f, 0.1f, -0.3f, 1.0f));
    Matrix4x4 inv;
    ASSERT_TRUE(Matrix4x4::Inverse(m, inv));
    EXPECT_TRUE(NearlyEqual(m * inv, Matrix4x4::identity(), 1e-5f));
    EXPECT_NEAR(m.determinant() * inv.determinant(), 1.0f, 1e-5f);

    // MultiplyPoint divides by w; the inverse maps the projected point back.
    const Vector3 p{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(inv.MultiplyPoint(m.MultiplyPoint(p)), p);
    // For p = (1, 2, 3) the product is (3, 8, -1.5) with w = 0.2 + 0.2 - 0.9 + 1 = 0.5, so the
    // projected point is (6, 16, -3).
    const Vector4 h = m * Vector4(p.x, p.y, p.z, 1.0f);
    EXPECT_EQ(m.MultiplyPoint(p), Vector3(h.x / h.w, h.y / h.w, h.z / h.w));
}

TEST(Matrix4x4Test, SingularMatrixReportsFailure) {
    // A zero scale flattens y, and no matrix can bring the lost coordinate back.
    Matrix4x4 m = Matrix4x4::Scale(Vector3(1.0f, 0.0f, 1.0f));
    // Starting from the identity shows that a failed Inverse overwrites its output with zeros and
    // does not leave it alone.
    Matrix4x4 inv = Matrix4x4::identity();
    EXPECT_FALSE(Matrix4x4::Inverse(m, inv));
    EXPECT_EQ(inv, Matrix4x4::zero());
    EXPECT_EQ(m.inverse(), Matrix4x4::zero());
    EXPECT_EQ(m.determinant(), 0.0f);
}

TEST(Matrix4x4Test, LayoutIsColumnMajorWithRowColumnNames) {
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(t.m03, 5.0f);
    EXPECT_EQ(t(1, 3), 6.0f);
    EXPECT_EQ(t[14], 7.0f);  // column 3, row 2
    EXPECT_EQ(t.GetColumn(3), Vector4(5.0f, 6.0f, 7.0f, 1.0f));
    EXPECT_EQ(t.GetRow(0), Vector4(1.0f, 0.0f, 0.0f, 5.0f));
    EXPECT_EQ(t.MultiplyVector(Vector3::one()), Vector3::one());

    Matrix4x4 m;
    m.SetColumn(1, Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    // Names give the row first, then the column: m21 is row 2 of column 1, the third value set
    // above.
    EXPECT_EQ(m.m21, 3.0f);
    EXPECT_EQ(m.transpose().GetRow(1), Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(m.transpose().transpose(), m);
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FALSE(t.isIdentity());
    EXPECT_THROW(m[16], std::out_of_range);
    EXPECT_THROW(m.GetColumn(4), std::out_of_range);
    // Negative indices are refused as well; unchecked, column -1 would point in front of the first
    // element.
    EXPECT_THROW(m(0, -1), std::out_of_range);
}

TEST(Matrix4x4Test, ProductComposesRightToLeft) {
    const Matrix4x4 rotate = Matrix4x4::Rotate(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const Matrix4x4 translate = Matrix4x4::Translate(Vector3(0.0f, 0.0f, 10.0f));
    // Translate first, then rotate: +z ten units ends up on +x.
    EXPECT_EQ((rotate * translate).MultiplyPoint3x4(Vector3::zero()), Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ((translate * rotate).MultiplyPoint3x4(Vector3::zero()), Vector3(0.0f, 0.0f, 10.0f));
    // With w = 0 the vector is a direction, so a translation column would have no effect on it.
    EXPECT_EQ(rotate * Vector4(0.0f, 0.0f, 1.0f, 0.0f), Vector4(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
