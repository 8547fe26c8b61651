#include "foundation/MathHelper.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

using platform::Bounds;
using platform::Mathf;
using platform::Matrix4x4;
using platform::Plane;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr int kExponentCount = 10;

const std::array<MathHelper::ExponentInfo, kExponentCount>& Exponents() {
    static const std::array<MathHelper::ExponentInfo, kExponentCount> table{
        MathHelper::ExponentInfo(1.0f, 1.0f),
        MathHelper::ExponentInfo(10.0f, 0.1f),
        MathHelper::ExponentInfo(100.0f, 0.01f),
        MathHelper::ExponentInfo(1000.0f, 0.001f),
        MathHelper::ExponentInfo(10000.0f, 0.0001f),
        MathHelper::ExponentInfo(100000.0f, 0.00001f),
        MathHelper::ExponentInfo(1000000.0f, 0.000001f),
        MathHelper::ExponentInfo(10000000.0f, 0.0000001f),
        MathHelper::ExponentInfo(100000000.0f, 0.00000001f),
        MathHelper::ExponentInfo(1000000000.0f, 0.000000001f),
    };
    return table;
}

// The line helpers' solvers and equation arrays, shared so that a call allocates nothing.
struct SharedSolver {
    MathHelper::SimEqSolver solver{2, 2};
    MathHelper::SimEqSolver::Matrix eqs{std::vector<float>(3), std::vector<float>(3)};
};

SharedSolver& ClosestPointOnLinesSolver() {
    static SharedSolver shared;
    return shared;
}

SharedSolver& IntersectionOfLinesSolver() {
    static SharedSolver shared;
    return shared;
}

// Half to even, without depending on the floating-point rounding mode.
double RoundHalfToEven(double x) {
    const double floor = std::floor(x);
    const double frac = x - floor;  // exact for every double
    if (frac < 0.5) return floor;
    if (frac > 0.5) return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

bool IsBad(float f) {
    return std::isnan(f) || std::isinf(f);
}

// Column j of the upper-left 3 x 3 in row i, for the three matrix-like inputs.
float Element(const Matrix4x4& m, int i, int j) {
    return m(i, j);
}
float Element(const SimpleTransform& t, int i, int j) {
    return t.Item(j, i);  // column j is local axis j
}

template <typename M>
Vector3 ExtentsThrough(const M& m, const Vector3& extents, bool transposed) {
    Vector3 result;
    for (int i = 0; i < 3; ++i) {
        float sum = 0.0f;
        for (int j = 0; j < 3; ++j) {
            const float element = transposed ? Element(m, j, i) : Element(m, i, j);
            sum += std::fabs(element * extents[j]);
        }
        result[i] = sum;
    }
    return result;
}

Bounds MakeBounds(const Vector3& center, const Vector3& extents) {
    Bounds b;
    b.center(center);
    b.extents(extents);
    return b;
}

// Plane through point with the given unit normal.
Plane PlaneThrough(const Vector3& normal, const Vector3& point) {
    return Plane(normal, -Vector3::Dot(normal, point));
}

}  // namespace

// ---- SimEqSolver ----

void MathHelper::SimEqSolver::SetSize(int numEqs, int numUnknowns) {
    SetNumRowsColumns(numEqs, (numUnknowns < 0 ? numEqs : numUnknowns) + 1);
}

void MathHelper::SimEqSolver::SetNumRowsColumns(int nr, int nc) {
    if (nr < 0 || nc < 0) throw std::out_of_range("SimEqSolver: negative size");
    if (nr == _nr && nc == _nc) return;
    _nr = nr;
    _nc = nc;
    _lm.assign(static_cast<std::size_t>(nr) * static_cast<std::size_t>(nc), 0.0f);
    _rm.assign(static_cast<std::size_t>(nr), 0);
    _cm.assign(static_cast<std::size_t>(nc), 0);
    _cmi.assign(static_cast<std::size_t>(nc), 0);
    _sv.assign(static_cast<std::size_t>(nr), 0.0f);
}

void MathHelper::SimEqSolver::Initialise(const Matrix& m) {
    const int rows = static_cast<int>(m.size());
    const int columns = rows == 0 ? 0 : static_cast<int>(m[0].size());
    for (const auto& row : m)
        if (static_cast<int>(row.size()) != columns)
            throw std::invalid_argument("SimEqSolver: the matrix rows differ in length");
    SetNumRowsColumns(rows, columns);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            _lm[static_cast<std::size_t>(i) * static_cast<std::size_t>(columns) +
                static_cast<std::size_t>(j)] =
                m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    for (int i = 0; i < rows; ++i) _rm[static_cast<std::size_t>(i)] = i;
    for (int j = 0; j < columns; ++j) _cm[static_cast<std::size_t>(j)] = j;
    _pr = _pc = -1;
    _pv = 0.0f;
}

void MathHelper::SimEqSolver::FindPivot(int sr) {
    _pr = _pc = -1;
    _pv = 0.0f;
    float best = 0.0f;
    for (int i = sr; i < _nr; ++i) {
        for (int j = sr; j < _nr; ++j) {
            const float value = At(i, j);
            if (std::fabs(value) > best) {
                best = std::fabs(value);
                _pr = i;
                _pc = j;
                _pv = value;
            }
        }
    }
}

const std::vector<float>* MathHelper::SimEqSolver::Solve(const Matrix& m) {
    Initialise(m);
    // n equations need n unknowns' columns plus the right-hand side.
    if (_nc < _nr + 1)
        throw std::invalid_argument("SimEqSolver: the matrix needs a right-hand-side column");
    const int rhs = _nc - 1;
    for (int sr = 0; sr < _nr; ++sr) {
        FindPivot(sr);
        if (_pv == 0.0f) return nullptr;
        if (_pr != sr)
            std::swap(_rm[static_cast<std::size_t>(sr)], _rm[static_cast<std::size_t>(_pr)]);
        if (_pc != sr)
            std::swap(_cm[static_cast<std::size_t>(sr)], _cm[static_cast<std::size_t>(_pc)]);
        At(sr, sr) = 1.0f;
        for (int j = sr + 1; j < _nc; ++j) At(sr, j) /= _pv;
        for (int i = sr + 1; i < _nr; ++i) {
            const float b = At(i, sr);
            if (b == 0.0f) continue;
            At(i, sr) = 0.0f;
            for (int j = sr + 1; j < _nc; ++j) At(i, j) -= b * At(sr, j);
        }
    }
    for (int i = _nr - 1; i >= 0; --i) {
        for (int j = 0; j < i; ++j) {
            const float a = At(j, i);
            if (a == 0.0f) continue;
            At(j, i) = 0.0f;
            At(j, rhs) -= a * At(i, rhs);
        }
    }
    for (int i = 0; i < _nc; ++i)
        _cmi[static_cast<std::size_t>(_cm[static_cast<std::size_t>(i)])] = i;
    for (int k = 0; k < _nr; ++k)
        _sv[static_cast<std::size_t>(k)] = At(_cmi[static_cast<std::size_t>(k)], rhs);
    return &_sv;
}

// ---- Rounding and comparison ----

const MathHelper::ExponentInfo& MathHelper::Exponent(int decimalPlaces) {
    if (decimalPlaces < 0 || decimalPlaces >= kExponentCount)
        throw std::out_of_range("decimalPlaces must be 0 to 9");
    return Exponents()[static_cast<std::size_t>(decimalPlaces)];
}

float MathHelper::RoundToPrecision(float n, int decimalPlaces) {
    const ExponentInfo& e = Exponent(decimalPlaces);
    // Truncation in floating point: the same as an integer cast wherever that fits, and
    // still right for large values.
    const float k = std::trunc(n * e._exp + Mathf::Sign(n) * 0.5f);
    return k * e._rec;
}

double MathHelper::RoundToPrecision(double n, int decimalPlaces) {
    if (decimalPlaces < 0 || decimalPlaces > 15)
        throw std::out_of_range("Rounding digits must be between 0 and 15, inclusive.");
    if (std::fabs(n) >= 1e16) return n;
    const double power = std::pow(10.0, decimalPlaces);
    return RoundHalfToEven(n * power) / power;
}

Vector3 MathHelper::RoundVector3ToPrecision(const Vector3& v, int decimalPlaces) {
    return {RoundToPrecision(v.x, decimalPlaces), RoundToPrecision(v.y, decimalPlaces),
            RoundToPrecision(v.z, decimalPlaces)};
}

bool MathHelper::ApproxEquals(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

bool MathHelper::ApproxEquals(const Vector2& a, const Vector2& b, float tolerance) {
    return (a - b).magnitude() <= tolerance;
}

bool MathHelper::ApproxEquals(const Vector3& a, const Vector3& b, float tolerance) {
    return (a - b).magnitude() <= tolerance;
}

// ---- Wrapping ----

float MathHelper::Wrap(float val, float closedMin, float openMax) {
    const float span = openMax - closedMin;
    float v = std::fmod(val - closedMin, span) + closedMin;
    if (v < closedMin) v += span;
    return v;
}

int MathHelper::Wrap(int val, int closedMin, int openMax) {
    // In 64 bits, so extreme arguments neither overflow nor hit INT_MIN % -1.
    const std::int64_t span = static_cast<std::int64_t>(openMax) - closedMin;
    if (span == 0) throw std::invalid_argument("Wrap: openMax equals closedMin");
    std::int64_t v = (static_cast<std::int64_t>(val) - closedMin) % span + closedMin;
    if (v < closedMin) v += span;
    return static_cast<int>(v);
}

float MathHelper::Wrap01(float val) {
    float v = std::fmod(val, 1.0f);
    if (v < 0.0f) v += 1.0f;
    return v;
}

Vector3 MathHelper::WrapAngles(const Vector3& angles) {
    Vector3 result;
    for (int i = 0; i < 3; ++i) {
        float a = std::fmod(angles[i] + 180.0f, 360.0f) - 180.0f;
        if (a < -180.0f) a += 360.0f;
        result[i] = a;
    }
    return result;
}

// ---- Linear maps ----

float MathHelper::Lerp(float x1, float y1, float x2, float y2, float x) {
    return (y2 - y1) / (x2 - x1) * (x - x1) + y1;
}

double MathHelper::Lerp(double x1, double y1, double x2, double y2, double x) {
    return (y2 - y1) / (x2 - x1) * (x - x1) + y1;
}

Vector2 MathHelper::LerpVector2(float x1, const Vector2& y1, float x2, const Vector2& y2, float x) {
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

Vector3 MathHelper::LerpVector3(float x1, const Vector3& y1, float x2, const Vector3& y2, float x) {
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

// ---- Half-life smoothing ----

float MathHelper::LambdaDecay(float value, float lambda, float dt) {
    return value * LambdaDecay(lambda, dt);
}

float MathHelper::LambdaDecay(float lambda, float dt) {
    if (lambda <= 0.0f) return 1.0f;
    return 1.0f - std::pow(2.0f, -dt / lambda);
}

float MathHelper::LambdaApproach(float value, float target, float lambda, float dt) {
    return Mathf::Lerp(value, target, LambdaDecay(lambda, dt));
}

Vector2 MathHelper::LambdaApproach(const Vector2& value, const Vector2& target, float lambda,
                                   float dt) {
    return {LambdaApproach(value.x, target.x, lambda, dt),
            LambdaApproach(value.y, target.y, lambda, dt)};
}

Vector3 MathHelper::LambdaApproach(const Vector3& value, const Vector3& target, float lambda,
                                   float dt) {
    return {LambdaApproach(value.x, target.x, lambda, dt),
            LambdaApproach(value.y, target.y, lambda, dt),
            LambdaApproach(value.z, target.z, lambda, dt)};
}

Quaternion MathHelper::LambdaApproach(const Quaternion& value, const Quaternion& target,
                                      float lambda, float dt) {
    return Quaternion::Lerp(value, target, LambdaDecay(lambda, dt));
}

float MathHelper::EaseTowards(float value, float to, float lambda, float dt) {
    return value + (to - value) * (1.0f - HalfToPowerApprox(dt / lambda));
}

void MathHelper::EaseTowards(float* value, float to, float lambda, float dt) {
    if (!value) throw std::invalid_argument("EaseTowards: value is null");
    *value = EaseTowards(*value, to, lambda, dt);
}

float MathHelper::StepSpring(float& pos, float& vel, float spring, float damping, float extForce,
                             float mass, float dt) {
    const float before = 0.5f * (spring * pos * pos + mass * vel * vel);
    const float acc = (extForce - pos * spring - vel * damping) / mass;
    pos = pos + vel * dt + 0.5f * acc * dt * dt;
    vel = vel + acc * dt;
    const float after = 0.5f * (spring * pos * pos + mass * vel * vel);
    return after - before;
}

// ---- Vectors ----

Vector3 MathHelper::ProjectVector3(const Vector3& v, const Vector3& axis) {
    return axis * Vector3::Dot(v, axis);
}

Vector2 MathHelper::ProjectVector2(const Vector2& v, const Vector2& axis) {
    return axis * Vector2::Dot(v, axis);
}

Vector3 MathHelper::ClipVector3(const Vector3& v, const Vector3& axis) {
    return v - axis * Vector3::Dot(v, axis);
}

Vector2 MathHelper::ClipVector2(const Vector2& v, const Vector2& axis) {
    return v - axis * Vector2::Dot(v, axis);
}

Vector3 MathHelper::RotateVector3(const Vector3& v, const Vector3& axis, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return v * c + axis * (Vector3::Dot(v, axis) * (1.0f - c)) - s * Vector3::Cross(v, axis);
}

Vector2 MathHelper::RotateVector2(const Vector2& v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.y * c + v.x * s};
}

Vector2 MathHelper::RotateExtents2(const Vector2& e, float angle) {
    const float c = std::fabs(std::cos(angle));
    const float s = std::fabs(std::sin(angle));
    return {e.x * c + e.y * s, e.y * c + e.x * s};
}

Vector3 MathHelper::GeneratePerpVector3(const Vector3& a) {
    const float ax = std::fabs(a.x), ay = std::fabs(a.y), az = std::fabs(a.z);
    Vector3 reference;
    if (ax > ay && ax > az)
        reference = Vector3::forward();
    else if (ax > ay)
        reference = Vector3::up();
    else if (ay >= ax && ay > az)
        reference = Vector3::right();
    else
        reference = Vector3::up();
    return Vector3::Cross(reference, a).normalized();
}

Vector3 MathHelper::TripleProduct(const Vector3& a, const Vector3& b, const Vector3& c) {
    return b * Vector3::Dot(a, c) - c * Vector3::Dot(a, b);
}

Vector3 MathHelper::GetUphillVector(const Vector3& groundNormal) {
    return (Vector3::up() - groundNormal * groundNormal.y).normalized();
}

Vector3 MathHelper::RandomOnUnitCircle() {
    const float a = 360.0f * platform::Random::value();
    return {std::sin(a), std::cos(a), 0.0f};
}

float MathHelper::ExtentInDirection(const Vector2& extents, const Vector2& direction) {
    return std::fabs(extents.x * direction.x) + std::fabs(extents.y * direction.y);
}

float MathHelper::ExtentInDirection(const Vector3& extents, const Vector3& direction) {
    return std::fabs(extents.x * direction.x) + std::fabs(extents.y * direction.y) +
           std::fabs(extents.z * direction.z);
}

// ---- Angles and quaternions ----

float MathHelper::GetAngle(const Vector3& a, const Vector3& b, const Vector3& normal) {
    return std::atan2(Vector3::Dot(normal, Vector3::Cross(a, b)), Vector3::Dot(a, b)) * 57.29578f;
}

float MathHelper::GetAxisAndAngle(const Vector3& fromVecA, const Vector3& toVecB, Vector3& axis) {
    const float k = 1.0f / std::sqrt(fromVecA.sqrMagnitude() * toVecB.sqrMagnitude());
    const Vector3 w = Vector3::Cross(fromVecA, toVecB) * k;
    const float length = w.magnitude();
    if (length == 0.0f) {
        axis = Vector3::right();
        return 0.0f;
    }
    axis = w / length;
    return std::atan2(length, Vector3::Dot(fromVecA, toVecB) * k);
}

void MathHelper::QuaternionToAxisAngleRad(Quaternion q, Vector3& axis, float& angle) {
    if (std::fabs(q.w) > 1.0f) q = Quaternion::Normalize(q);
    angle = 2.0f * std::acos(q.w);
    const float s = std::sqrt(1.0f - q.w * q.w);
    axis = s > 0.0001f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::right();
}

Quaternion MathHelper::GetRelativeQuaternion(const Quaternion& from, const Quaternion& to) {
    return Quaternion::Inverse(from) * to;
}

void MathHelper::GetAxesFromQuaternion(const Quaternion& quat, Vector3& right, Vector3& up,
                                       Vector3& forward) {
    const ZarvikEngine::Rotation3d rotation(quat);
    right = rotation._pRight();
    up = rotation._pUp();
    forward = rotation._pForward();
}

Vector3 MathHelper::GetBoxMaxCorner(const Quaternion& boxRot, const Vector3& direction) {
    Vector3 right, up, forward;
    GetAxesFromQuaternion(boxRot, right, up, forward);
    return {Mathf::Sign(Vector3::Dot(direction, right)), Mathf::Sign(Vector3::Dot(direction, up)),
            Mathf::Sign(Vector3::Dot(direction, forward))};
}

// ---- Transforms, bounds and planes ----

void MathHelper::CombineTransforms(const Vector3& posA, const Quaternion& rotA, const Vector3& posB,
                                   const Quaternion& rotB, Vector3& posR, Quaternion& rotR) {
    posR = posA + rotA * posB;
    rotR = rotA * rotB;
}

void MathHelper::InvertTransform(const Vector3& pos, const Quaternion& rot, Vector3& invPos,
                                 Quaternion& invRot) {
    invRot = Quaternion::Inverse(rot);
    invPos = invRot * (-pos);
}

Vector3 MathHelper::TransformExtents(const platform::Transform& tm, const Vector3& extents) {
    return ExtentsThrough(tm.localToWorldMatrix(), extents, false);
}

Vector3 MathHelper::TransformExtents(const Matrix4x4& tm, const Vector3& extents) {
    return ExtentsThrough(tm, extents, false);
}

Vector3 MathHelper::TransformExtents(const SimpleTransform& tm, const Vector3& extents) {
    return ExtentsThrough(tm, extents, false);
}

Vector3 MathHelper::InverseTransformExtents(const platform::Transform& tm, const Vector3& extents) {
    return ExtentsThrough(tm.localToWorldMatrix(), extents, true);
}

Vector3 MathHelper::InverseTransformExtents(const SimpleTransform& tm, const Vector3& extents) {
    return ExtentsThrough(tm, extents, true);
}

Bounds MathHelper::TransformBounds(const platform::Transform& tm, const Bounds& bounds) {
    return MakeBounds(tm.TransformPoint(bounds.center()), TransformExtents(tm, bounds.extents()));
}

Bounds MathHelper::TransformBounds(const Matrix4x4& tm, const Bounds& bounds) {
    return MakeBounds(tm.MultiplyPoint3x4(bounds.center()), TransformExtents(tm, bounds.extents()));
}

Bounds MathHelper::TransformBounds(const SimpleTransform& tm, const Bounds& bounds) {
    return MakeBounds(tm.TransformPoint(bounds.center()), TransformExtents(tm, bounds.extents()));
}

Bounds MathHelper::InverseTransformBounds(const platform::Transform& tm, const Bounds& bounds) {
    return MakeBounds(tm.InverseTransformPoint(bounds.center()),
                      InverseTransformExtents(tm, bounds.extents()));
}

Bounds MathHelper::InverseTransformBounds(const SimpleTransform& tm, const Bounds& bounds) {
    return MakeBounds(tm.InverseTransformPoint(bounds.center()),
                      InverseTransformExtents(tm, bounds.extents()));
}

// A plane's own point is -n * d (n . p + d = 0); mapping n * d instead would mirror the
// plane through the origin.
Plane MathHelper::TransformPlane(const platform::Transform* tm, const Plane& plane) {
    if (!tm) return plane;
    const Vector3 normal = tm->TransformDirection(plane.normal());
    const Vector3 point = tm->TransformPoint(-plane.normal() * plane.distance());
    return PlaneThrough(normal, point);
}

Plane MathHelper::InverseTransformPlane(const platform::Transform* tm, const Plane& plane) {
    if (!tm) return plane;
    const Vector3 normal = tm->InverseTransformDirection(plane.normal());
    const Vector3 point = tm->InverseTransformPoint(-plane.normal() * plane.distance());
    return PlaneThrough(normal, point);
}

// ---- Lines and roots ----

bool MathHelper::ClosestPointOnLine(const Vector3& pointA, const Vector3& pointB,
                                    const Vector3& dirB, float& coeffB) {
    const float lengthSq = dirB.sqrMagnitude();
    if (lengthSq == 0.0f) {
        coeffB = 0.0f;
        return false;
    }
    coeffB = Vector3::Dot(pointA - pointB, dirB) / lengthSq;
    return true;
}

Vector3 MathHelper::ClosestPointOnLineSegment(const Vector3& point, const Vector3& segStart,
                                              const Vector3& segEnd) {
    const float e = Vector3::Dot(point - segEnd, segStart - segEnd);
    const float f = Vector3::Dot(point - segStart, segEnd - segStart);
    if (e > 0.0f && f > 0.0f) return segStart * (e / (e + f)) + segEnd * (f / (e + f));
    return f <= 0.0f ? segStart : segEnd;
}

Vector2 MathHelper::ClosestPointOnLineSegment2D(const Vector2& point, const Vector2& segStart,
                                                const Vector2& segEnd) {
    const float e = Vector2::Dot(point - segEnd, segStart - segEnd);
    const float f = Vector2::Dot(point - segStart, segEnd - segStart);
    if (e > 0.0f && f > 0.0f) return segStart * (e / (e + f)) + segEnd * (f / (e + f));
    return f <= 0.0f ? segStart : segEnd;
}

bool MathHelper::ClosestPointOnLines(const Vector3& pointA, const Vector3& dirA,
                                     const Vector3& pointB, const Vector3& dirB, float& coeffA,
                                     float& coeffB) {
    SharedSolver& shared = ClosestPointOnLinesSolver();
    auto& eqs = shared.eqs;
    const float ab = Vector3::Dot(dirA, dirB);
    eqs[0][0] = Vector3::Dot(dirA, dirA);
    eqs[0][1] = -ab;
    eqs[0][2] = Vector3::Dot(pointB, dirA) - Vector3::Dot(pointA, dirA);
    eqs[1][0] = ab;
    eqs[1][1] = -Vector3::Dot(dirB, dirB);
    eqs[1][2] = Vector3::Dot(pointB, dirB) - Vector3::Dot(pointA, dirB);
    const std::vector<float>* solution = shared.solver.Solve(eqs);
    if (!solution) {
        coeffA = coeffB = 0.0f;
        return false;
    }
    coeffA = (*solution)[0];
    coeffB = (*solution)[1];
    return true;
}

bool MathHelper::IntersectionOfLines(const Vector2& pointA, const Vector2& dirA,
                                     const Vector2& pointB, const Vector2& dirB, float& coeffA,
                                     float& coeffB) {
    SharedSolver& shared = IntersectionOfLinesSolver();
    auto& eqs = shared.eqs;
    eqs[0][0] = dirA.x;
    eqs[0][1] = -dirB.x;
    eqs[0][2] = pointB.x - pointA.x;
    eqs[1][0] = dirA.y;
    eqs[1][1] = -dirB.y;
    eqs[1][2] = pointB.y - pointA.y;
    const std::vector<float>* solution = shared.solver.Solve(eqs);
    if (!solution) {
        coeffA = coeffB = 0.0f;
        return false;
    }
    coeffA = (*solution)[0];
    coeffB = (*solution)[1];
    return true;
}

bool MathHelper::SolveQuadratic(float a, float b, float c, float& r1, float& r2) {
    const float d = b * b - 4.0f * a * c;
    if (a == 0.0f || !(d >= 0.0f)) {
        r1 = r2 = 0.0f;
        return false;
    }
    const float root = std::sqrt(d);
    r1 = (-b - root) / (2.0f * a);
    r2 = (root - b) / (2.0f * a);
    return true;
}

bool MathHelper::FindConnectingTangent(const Vector2& centreA, float radiusA,
                                       const Vector2& centreB, float radiusB, Vector2& radialVec) {
    radialVec = Vector2::zero();
    const Vector2 d = centreB - centreA;
    const float l2 = d.sqrMagnitude();
    if (l2 < 0.00001f) return false;
    const float dr = radiusA - radiusB;
    const float h = std::sqrt(Mathf::Max(l2 - dr * dr, 0.0f));
    float x1, x2, y1, y2;
    if (std::fabs(d.y) > std::fabs(d.x)) {
        x1 = (dr * d.x + d.y * h) / l2;
        x2 = (dr * d.x - d.y * h) / l2;
        y1 = (dr - d.x * x1) / d.y;
        y2 = (dr - d.x * x2) / d.y;
    } else {
        y1 = (dr * d.y + d.x * h) / l2;
        y2 = (dr * d.y - d.x * h) / l2;
        x1 = (dr - d.y * y1) / d.x;
        x2 = (dr - d.y * y2) / d.x;
    }
    radialVec = d.x * y1 - d.y * x1 > 0.0f ? Vector2(x1, y1) : Vector2(x2, y2);
    return true;
}

// ---- Turning circles ----

float MathHelper::GetCircleRadius(const Vector3& originPosition, const Quaternion& originRotation,
                                  const Vector3& destinationPosition) {
    const Vector3 heading = originRotation * Vector3::forward();
    const Vector3 toDestination = destinationPosition - originPosition;
    const float theta = Vector3::Angle(heading, toDestination) * (Mathf::PI / 180.0f);
    const float dist = toDestination.magnitude();
    return std::fabs(dist * std::cos(theta) / std::sin(theta));
}

Vector3 MathHelper::GetCircleCenter(const Vector3& originPosition, const Quaternion& originRotation,
                                    const Vector3& destinationPosition) {
    const float r = GetCircleRadius(originPosition, originRotation, destinationPosition);
    const Vector3 heading = originRotation * Vector3::forward();
    const float s = Mathf::Sign(
        GetAngle(heading, destinationPosition - originPosition, originRotation * Vector3::up()));
    return originPosition + (originRotation * Vector3::left()) * (r * s);
}

float MathHelper::GetArcDistance(const Vector3& originPosition, const Quaternion& originRotation,
                                 const Vector3& destinationPosition) {
    const float r = GetCircleRadius(originPosition, originRotation, destinationPosition);
    if (std::isinf(r) || std::isnan(r)) return Mathf::Infinity;
    const Vector3 centre = GetCircleCenter(originPosition, originRotation, destinationPosition);
    const float phi = Vector3::Angle(originPosition - centre, destinationPosition - centre);
    return r * 6.2831855f * phi / 360.0f;
}

float MathHelper::GetCircleRadius(float maxSpeed, float grip, float gravity) {
    return std::fabs(maxSpeed * maxSpeed / (grip * gravity));
}

float MathHelper::GetMaxSpeed(float radius, float grip, float gravity) {
    if (std::isinf(radius) || std::isnan(radius)) radius = 10000.0f;
    return std::sqrt(std::fabs(radius * grip * gravity));
}

float MathHelper::GetMaxSpeed(const Vector3& originPosition, const Quaternion& originRotation,
                              const Vector3& destinationPosition, float destinationSpeed,
                              float grip, float deceleration, float gravity) {
    const float cornering = GetMaxSpeed(
        GetCircleRadius(originPosition, originRotation, destinationPosition), grip, gravity);
    const float braking =
        GetArcDistance(originPosition, originRotation, destinationPosition) * deceleration +
        destinationSpeed;
    return Mathf::Max(1.0f, Mathf::Min(cornering, braking));
}

// ---- Diagnostics ----

void MathHelper::CheckNan(float num, std::string_view message) {
    if (IsBad(num)) platform::Debug::LogError("NaN: " + std::string(message));
}

void MathHelper::CheckNan(const Vector2& vec, std::string_view message) {
    CheckNan(vec.x, "vec.x: " + std::string(message));
    CheckNan(vec.y, "vec.y: " + std::string(message));
}

void MathHelper::CheckNan(const Vector3& vec, std::string_view message) {
    CheckNan(vec.x, "vec.x: " + std::string(message));
    CheckNan(vec.y, "vec.y: " + std::string(message));
    CheckNan(vec.z, "vec.z: " + std::string(message));
}
