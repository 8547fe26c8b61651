#pragma once

#include <string_view>
#include <vector>

#include "foundation/SimpleTransform.h"
#include "platform/core/Time.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Plane.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

// Scalar, vector and geometry routines. Single precision unless marked double; angles in
// radians unless the name or comment says degrees.
class MathHelper {
public:
    static constexpr float TAU = 6.2831855f;

    struct ExponentInfo {
        ExponentInfo(float exp, float rec) : _exp(exp), _rec(rec) {}
        float _exp;
        float _rec;
    };

    // Gauss-Jordan elimination with full pivoting on an augmented matrix (the last column is
    // the right-hand side). Rows and columns never move; only the maps do.
    class SimEqSolver {
    public:
        using Matrix = std::vector<std::vector<float>>;

        SimEqSolver() = default;
        // numUnknowns < 0 means as many unknowns as equations.
        SimEqSolver(int numEqs, int numUnknowns) { SetSize(numEqs, numUnknowns); }

        void SetSize(int numEqs, int numUnknowns);
        // Reallocates only when a size changes.
        void SetNumRowsColumns(int nr, int nc);
        // Takes m's sizes and values, identity maps, no pivot. m must be rectangular.
        void Initialise(const Matrix& m);
        // The largest magnitude among the unsolved positions; the first of equal ones wins.
        void FindPivot(int sr);
        // The solution, or none when the system is singular. The result is the solver's
        // own array: the next Solve overwrites it. m is not changed.
        const std::vector<float>* Solve(const Matrix& m);

        int _pNumRows() const { return _nr; }
        int _pNumColumns() const { return _nc; }
        int _pPivotRow() const { return _pr; }
        int _pPivotColumn() const { return _pc; }
        float _pPivotValue() const { return _pv; }

    private:
        // The element at row position i and column position j.
        float& At(int i, int j) {
            return _lm[static_cast<std::size_t>(_rm[static_cast<std::size_t>(i)]) *
                           static_cast<std::size_t>(_nc) +
                       static_cast<std::size_t>(_cm[static_cast<std::size_t>(j)])];
        }

        std::vector<float> _lm;  // _nr x _nc, row by row
        int _nr = 0;
        int _nc = 0;
        std::vector<int> _rm;
        std::vector<int> _cm;
        std::vector<int> _cmi;
        int _pr = -1;
        int _pc = -1;
        float _pv = 0.0f;
        std::vector<float> _sv;
    };

    // ---- Rounding and comparison ----

    // Halves go away from zero. decimalPlaces 0 to 9, else std::out_of_range.
    static float RoundToPrecision(float n, int decimalPlaces);
    // Halves go to even; no rounding at |n| >= 1e16. decimalPlaces 0 to 15.
    static double RoundToPrecision(double n, int decimalPlaces);
    static platform::Vector3 RoundVector3ToPrecision(const platform::Vector3& v, int decimalPlaces);

    static bool ApproxEquals(float a, float b, float tolerance);
    static bool ApproxEquals(const platform::Vector2& a, const platform::Vector2& b,
                             float tolerance);
    static bool ApproxEquals(const platform::Vector3& a, const platform::Vector3& b,
                             float tolerance);
    static bool IsInOpenRange(float val, float min, float max) { return min < val && val < max; }
    static bool IsInClosedRange(float val, float min, float max) {
        return min <= val && val <= max;
    }
    static bool IsBetween01(float val) { return 0.0f < val && val < 1.0f; }
    // Zero is on neither side.
    static bool SameSideOfZero(float a, float b) { return (a < 0 && b < 0) || (a > 0 && b > 0); }
    static bool OppositeSidesOfZero(float a, float b) {
        return (a < 0 && b > 0) || (a > 0 && b < 0);
    }
    static float Square(float n) { return n * n; }

    // ---- Wrapping ----

    // Into [closedMin, openMax).
    static float Wrap(float val, float closedMin, float openMax);
    // A zero span throws std::invalid_argument instead of dividing by zero.
    static int Wrap(int val, int closedMin, int openMax);
    static float Wrap01(float val);
    // Degrees into [-180, 180).
    static platform::Vector3 WrapAngles(const platform::Vector3& angles);

    // ---- Linear maps (unclamped) ----

    static float Lerp(float x1, float y1, float x2, float y2, float x);
    static double Lerp(double x1, double y1, double x2, double y2, double x);
    static platform::Vector2 LerpVector2(float x1, const platform::Vector2& y1, float x2,
                                         const platform::Vector2& y2, float x);
    static platform::Vector3 LerpVector3(float x1, const platform::Vector3& y1, float x2,
                                         const platform::Vector3& y2, float x);

    // ---- Half-life smoothing (lambda is a half-life in seconds) ----

    static float LambdaDecay(float value, float lambda, float dt);
    static float LambdaDecay(float lambda, float dt);
    // Frame-rate independent: the remaining distance halves every lambda seconds however
    // the time is split. lambda <= 0 reaches the target at once.
    static float LambdaApproach(float value, float target, float lambda,
                                float dt = platform::Time::deltaTime());
    static platform::Vector2 LambdaApproach(const platform::Vector2& value,
                                            const platform::Vector2& target, float lambda,
                                            float dt = platform::Time::deltaTime());
    static platform::Vector3 LambdaApproach(const platform::Vector3& value,
                                            const platform::Vector3& target, float lambda,
                                            float dt = platform::Time::deltaTime());
    static platform::Quaternion LambdaApproach(const platform::Quaternion& value,
                                               const platform::Quaternion& target, float lambda,
                                               float dt = platform::Time::deltaTime());
    // A straight-line approximation of 2^-p.
    static float HalfToPowerApprox(float p) { return _halfToPowerGradient * p + 1.0f; }
    // First-order approximation of LambdaApproach: frame-rate dependent, unguarded, and it
    // overshoots once dt / lambda passes about 1.46.
    static float EaseTowards(float value, float to, float lambda,
                             float dt = platform::Time::deltaTime());
    // Updates *value in place.
    static void EaseTowards(float* value, float to, float lambda,
                            float dt = platform::Time::deltaTime());
    // One explicit step of a damped spring; returns the change of its energy.
    static float StepSpring(float& pos, float& vel, float spring, float damping, float extForce,
                            float mass, float dt);

    // ---- Vectors ----

    static platform::Vector3 ProjectVector3(const platform::Vector3& v,
                                            const platform::Vector3& axis);
    static platform::Vector2 ProjectVector2(const platform::Vector2& v,
                                            const platform::Vector2& axis);
    static platform::Vector3 ClipVector3(const platform::Vector3& v, const platform::Vector3& axis);
    static platform::Vector2 ClipVector2(const platform::Vector2& v, const platform::Vector2& axis);
    static platform::Vector3 RotateVector3(const platform::Vector3& v,
                                           const platform::Vector3& axis, float angle);
    static platform::Vector2 RotateVector2(const platform::Vector2& v, float angle);
    static platform::Vector2 RotateExtents2(const platform::Vector2& e, float angle);
    static float Vector2Cross(const platform::Vector2& a, const platform::Vector2& b) {
        return a.x * b.y - a.y * b.x;
    }
    static platform::Vector2 Vector2Perp(const platform::Vector2& a) { return {-a.y, a.x}; }
    static platform::Vector3 GeneratePerpVector3(const platform::Vector3& a);
    // a x (b x c).
    static platform::Vector3 TripleProduct(const platform::Vector3& a, const platform::Vector3& b,
                                           const platform::Vector3& c);
    static platform::Vector3 GetUphillVector(const platform::Vector3& groundNormal);
    // 360 * r taken as radians, r from the engine's random value.
    static platform::Vector3 RandomOnUnitCircle();
    static float ExtentInDirection(const platform::Vector2& extents,
                                   const platform::Vector2& direction);
    static float ExtentInDirection(const platform::Vector3& extents,
                                   const platform::Vector3& direction);

    // ---- Angles and quaternions ----

    // Signed degrees, positive when normal . (a x b) > 0.
    static float GetAngle(const platform::Vector3& a, const platform::Vector3& b,
                          const platform::Vector3& normal);
    // Radians; the right axis and 0 when the vectors are parallel.
    static float GetAxisAndAngle(const platform::Vector3& fromVecA, const platform::Vector3& toVecB,
                                 platform::Vector3& axis);
    static void QuaternionToAxisAngleRad(platform::Quaternion q, platform::Vector3& axis,
                                         float& angle);
    static platform::Quaternion GetRelativeQuaternion(const platform::Quaternion& from,
                                                      const platform::Quaternion& to);
    static void GetAxesFromQuaternion(const platform::Quaternion& quat, platform::Vector3& right,
                                      platform::Vector3& up, platform::Vector3& forward);
    static platform::Vector3 GetBoxMaxCorner(const platform::Quaternion& boxRot,
                                             const platform::Vector3& direction);

    // ---- Transforms, bounds and planes ----

    static void CombineTransforms(const platform::Vector3& posA, const platform::Quaternion& rotA,
                                  const platform::Vector3& posB, const platform::Quaternion& rotB,
                                  platform::Vector3& posR, platform::Quaternion& rotR);
    static void InvertTransform(const platform::Vector3& pos, const platform::Quaternion& rot,
                                platform::Vector3& invPos, platform::Quaternion& invRot);
    static platform::Vector3 TransformExtents(const platform::Transform& tm,
                                              const platform::Vector3& extents);
    static platform::Vector3 TransformExtents(const platform::Matrix4x4& tm,
                                              const platform::Vector3& extents);
    static platform::Vector3 TransformExtents(const SimpleTransform& tm,
                                              const platform::Vector3& extents);
    // Exact for rotations; scale is not undone.
    static platform::Vector3 InverseTransformExtents(const platform::Transform& tm,
                                                     const platform::Vector3& extents);
    static platform::Vector3 InverseTransformExtents(const SimpleTransform& tm,
                                                     const platform::Vector3& extents);
    static platform::Bounds TransformBounds(const platform::Transform& tm,
                                            const platform::Bounds& bounds);
    static platform::Bounds TransformBounds(const platform::Matrix4x4& tm,
                                            const platform::Bounds& bounds);
    static platform::Bounds TransformBounds(const SimpleTransform& tm,
                                            const platform::Bounds& bounds);
    static platform::Bounds InverseTransformBounds(const platform::Transform& tm,
                                                   const platform::Bounds& bounds);
    static platform::Bounds InverseTransformBounds(const SimpleTransform& tm,
                                                   const platform::Bounds& bounds);
    // No transform: the plane unchanged.
    static platform::Plane TransformPlane(const platform::Transform* tm,
                                          const platform::Plane& plane);
    static platform::Plane InverseTransformPlane(const platform::Transform* tm,
                                                 const platform::Plane& plane);

    // ---- Lines and roots ----

    static bool ClosestPointOnLine(const platform::Vector3& pointA, const platform::Vector3& pointB,
                                   const platform::Vector3& dirB, float& coeffB);
    static platform::Vector3 ClosestPointOnLineSegment(const platform::Vector3& point,
                                                       const platform::Vector3& segStart,
                                                       const platform::Vector3& segEnd);
    static platform::Vector2 ClosestPointOnLineSegment2D(const platform::Vector2& point,
                                                         const platform::Vector2& segStart,
                                                         const platform::Vector2& segEnd);
    // Both use one shared solver each: main thread only.
    static bool ClosestPointOnLines(const platform::Vector3& pointA, const platform::Vector3& dirA,
                                    const platform::Vector3& pointB, const platform::Vector3& dirB,
                                    float& coeffA, float& coeffB);
    static bool IntersectionOfLines(const platform::Vector2& pointA, const platform::Vector2& dirA,
                                    const platform::Vector2& pointB, const platform::Vector2& dirB,
                                    float& coeffA, float& coeffB);
    static bool SolveQuadratic(float a, float b, float c, float& r1, float& r2);
    // The unit vector from A's centre to where a line touching both circles meets A; the
    // candidate on the left of the centre line.
    static bool FindConnectingTangent(const platform::Vector2& centreA, float radiusA,
                                      const platform::Vector2& centreB, float radiusB,
                                      platform::Vector2& radialVec);

    // ---- Turning circles (the rotation's forward is the heading) ----

    static float GetCircleRadius(const platform::Vector3& originPosition,
                                 const platform::Quaternion& originRotation,
                                 const platform::Vector3& destinationPosition);
    static platform::Vector3 GetCircleCenter(const platform::Vector3& originPosition,
                                             const platform::Quaternion& originRotation,
                                             const platform::Vector3& destinationPosition);
    static float GetArcDistance(const platform::Vector3& originPosition,
                                const platform::Quaternion& originRotation,
                                const platform::Vector3& destinationPosition);
    static float GetCircleRadius(float maxSpeed, float grip, float gravity);
    static float GetMaxSpeed(float radius, float grip, float gravity);
    static float GetMaxSpeed(const platform::Vector3& originPosition,
                             const platform::Quaternion& originRotation,
                             const platform::Vector3& destinationPosition, float destinationSpeed,
                             float grip, float deceleration, float gravity);

    // ---- Diagnostics ----

    // Logs "NaN: " + message for a NaN or infinite value (per component for vectors).
    static void CheckNan(float num, std::string_view message);
    static void CheckNan(const platform::Vector2& vec, std::string_view message);
    static void CheckNan(const platform::Vector3& vec, std::string_view message);

private:
    static constexpr float _halfToPowerGradient = -0.6852006f;
    static const ExponentInfo& Exponent(int decimalPlaces);
};
