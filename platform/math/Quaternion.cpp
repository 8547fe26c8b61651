/*
 * Builds rotations from Euler angles, an axis and angle, or direction vectors, decodes them again,
 * and blends between them. Most construction and decoding runs in double on small local helpers
 * and rounds to float at the end. Euler and eulerAngles depend on the same axis order, so neither
 * can change alone. Lerp and Slerp clamp t and forward to their unclamped versions, while
 * RotateTowards turns a limit in degrees into a blend factor by way of Angle.
 */
#include "platform/math/Quaternion.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// The work is done in double so that float inputs lose nothing before the final rounding.
struct Vec3d {
    double x, y, z;
};

Vec3d ToDouble(const Vector3& v) {
    return {v.x, v.y, v.z};
}
double Dot3(const Vec3d& a, const Vec3d& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3d Cross3(const Vec3d& a, const Vec3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vec3d& v) {
    return std::sqrt(Dot3(v, v));
}
Vec3d Scaled(const Vec3d& v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}

// Normalises before rounding to float. The input must not be all zero, because n is the divisor;
// SlerpUnclamped tests for that before calling.
Quaternion FromDouble(double x, double y, double z, double w) {
    const double n = std::sqrt(x * x + y * y + z * z + w * w);
    return {static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n),
            static_cast<float>(w / n)};
}

// Rotation with the given orthonormal basis as its columns (its images of +x, +y and +z).
Quaternion FromBasis(const Vec3d& r, const Vec3d& u, const Vec3d& f) {
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    const double trace = m00 + m11 + m22;
    // Divide by the largest of the four components to stay well conditioned.
    if (trace > 0.0) {
        // Here s equals 1 / (4w), so differences of mirrored entries give x, y and z. The identity
        // has trace 3, hence s = 0.25 and w = 1.
        const double s = 0.5 / std::sqrt(trace + 1.0);
        return FromDouble((m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25 / s);
    }
    if (m00 > m11 && m00 > m22) {
        // From here on w may be near zero, so the largest diagonal entry picks the divisor and s
        // is four times that component. A half turn about x has m00 = 1 and m11 = m22 = -1, so s =
        // 4 and x = 1.
        const double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        return FromDouble(0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    }
    if (m11 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        return FromDouble((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s);
    }
    const double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
    return FromDouble((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s);
}

Quaternion AxisAngleRadians(const Vec3d& unitAxis, double radians) {
    const double s = std::sin(radians * 0.5);
    return {static_cast<float>(unitAxis.x * s), static_cast<float>(unitAxis.y * s),
            static_cast<float>(unitAxis.z * s), static_cast<float>(std::cos(radians * 0.5))};
}

float WrapDegrees(double radians) {
    double degrees = std::fmod(radians * kRadToDeg, 360.0);
    // fmod keeps the sign of its input, so -90 arrives here negative and becomes 270.
    if (degrees < 0.0) degrees += 360.0;
    const auto result = static_cast<float>(degrees);
    // An angle such as -1e-10 lies just under 360 as a double but rounds to 360.0f, which has to
    // read as 0 to keep the range half open.
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

float& Quaternion::operator[](int index) {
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
            throw std::out_of_range("Invalid Quaternion index!");
    }
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as one rotation, and the cap keeps acos in its domain
    // when rounding lifts the dot product above 1. Unit rotations closer than about 0.16 degrees
    // give exactly 0.
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return IsEqualUsingDot(dot) ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const Quaternion qx = AxisAngleRadians({1.0, 0.0, 0.0}, x * kDegToRad);
    const Quaternion qy = AxisAngleRadians({0.0, 1.0, 0.0}, y * kDegToRad);
    const Quaternion qz = AxisAngleRadians({0.0, 0.0, 1.0}, z * kDegToRad);
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    const double n = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                               static_cast<double>(z) * z + static_cast<double>(w) * w);
    if (n == 0.0) return Vector3::zero();
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;

    // The rotation matrix entries that the z-x-y order exposes:
    // m12 = -sin(x), (m10, m11) = cos(x) (sin z, cos z), (m02, m22) = cos(x) (sin y, cos y).
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);

    const double sinX = -m12;
    // This is a magnitude, so x lies within -90 to 90 before wrapping, and larger inputs read back
    // as an equivalent set: Euler(120, 0, 0) returns about (60, 180, 180).
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ex = std::atan2(sinX, cosX);
    double ey, ez;
    // At x = +-90 (to within float precision) the y and z axes line up and only their sum or
    // difference is defined; all of it goes to y. Elsewhere double precision keeps the split
    // accurate however close to the pole.
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With z taken as 0 the first matrix column is (cos y, 0, -sin y), which holds the whole
        // combined turn. Euler(90, 50, 20) reads back as about (90, 30, 0).
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vec3d a = ToDouble(axis);
    const double length = Length(a);
    if (length < 1e-12) return identity();
    return AxisAngleRadians(Scaled(a, 1.0 / length), angle * kDegToRad);
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    double qx = x, qy = y, qz = z, qw = w;
    if (qw < 0.0) {  // the same rotation the short way round
        // For example, 270 degrees about +y has w = -0.7071 and turns into 90 degrees about -y.
        qx = -qx;
        qy = -qy;
        qz = -qz;
        qw = -qw;
    }
    const double s = std::sqrt(qx * qx + qy * qy + qz * qz);
    if (s < 1e-9) {
        angle = 0.0f;
        axis = Vector3::right();
        return;
    }
    angle = static_cast<float>(2.0 * std::atan2(s, qw) * kRadToDeg);
    axis = {static_cast<float>(qx / s), static_cast<float>(qy / s), static_cast<float>(qz / s)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vec3d f0 = ToDouble(forward);
    const double fLength = Length(f0);
    if (fLength == 0.0 || !std::isfinite(fLength)) return identity();
    const Vec3d f = Scaled(f0, 1.0 / fLength);
    const Vec3d up = ToDouble(upwards);
    const Vec3d r0 = Cross3(up, f);
    const double rLength = Length(r0);
    // Since f has length 1, rLength / Length(up) is the sine of the angle between the two. The
    // negated comparison also sends a zero or NaN upwards to the fallback.
    if (!(rLength > 1e-6 * Length(up))) return FromToRotation(Vector3::forward(), forward);
    const Vec3d r = Scaled(r0, 1.0 / rLength);
    // The up vector is rebuilt from f and r because upwards need not be perpendicular to forward,
    // while FromBasis needs an orthonormal basis.
    return FromBasis(r, Cross3(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vec3d a0 = ToDouble(from), b0 = ToDouble(to);
    const double aLength = Length(a0), bLength = Length(b0);
    if (aLength == 0.0 || bLength == 0.0) return identity();
    const Vec3d a = Scaled(a0, 1.0 / aLength);
    const Vec3d b = Scaled(b0, 1.0 / bLength);
    const double d = Dot3(a, b);
    // For opposite vectors both a x b and 1 + d vanish, leaving the half-way formula no axis. The
    // cross product with +x supplies one, or with +y when a itself lies along x. A w of 0 means a
    // half turn.
    if (d < -1.0 + 1e-10) {
        Vec3d axis = Cross3({1.0, 0.0, 0.0}, a);
        if (Length(axis) < 1e-6) axis = Cross3({0.0, 1.0, 0.0}, a);
        return FromDouble(axis.x, axis.y, axis.z, 0.0);
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between.
    const Vec3d c = Cross3(a, b);
    return FromDouble(c.x, c.y, c.z, 1.0 + d);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n == 0.0f) return q;
    // Dividing by the squared length gives a true inverse for non-unit input too: (0, 0, 0, 2)
    // becomes (0, 0, 0, 0.5).
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Since b and -b are the same rotation, a negative dot product flips b to keep the blend on
    // the shorter arc.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize({a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                      a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double d = static_cast<double>(a.x) * bx + static_cast<double>(a.y) * by +
               static_cast<double>(a.z) * bz + static_cast<double>(a.w) * bw;
    if (d < 0.0) {
        bx = -bx;
        by = -by;
        bz = -bz;
        bw = -bw;
        d = -d;
    }
    double wa, wb;
    if (d > 0.9999) {
        // Nearly the same rotation: sin(theta) is too small to divide by.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(d > 1.0 ? 1.0 : d);
        const double sinTheta = std::sin(theta);
        // From the identity to 90 degrees about y, theta is 45 degrees. At t = 0.5 both weights
        // are 0.5412 and the blend is (0, 0.3827, 0, 0.9239), which is 45 degrees about y.
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    const double rx = a.x * wa + bx * wb, ry = a.y * wa + by * wb, rz = a.z * wa + bz * wb,
                 rw = a.w * wa + bw * wb;
    if (rx * rx + ry * ry + rz * rz + rw * rw == 0.0) return identity();
    return FromDouble(rx, ry, rz, rw);
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // At 90 degrees apart, a delta of 30 gives t = 1/3. The cap at 1 prevents overshoot, and a
    // negative delta needs the unclamped version because t is then negative.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float mag = std::sqrt(Dot(q, q));
    // Blends that cancel out in LerpUnclamped end here as well, and come back as the identity.
    if (mag < Mathf::Epsilon) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

std::string Quaternion::ToString(int decimals) const {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "(%.*f, %.*f, %.*f, %.*f)", decimals, x, decimals, y,
                  decimals, z, decimals, w);
    return buffer;
}

}  // namespace platform
