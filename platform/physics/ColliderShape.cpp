/*
 * Computes distances, bounds and triangle surfaces for five kinds of shape, with points and
 * results in the collider's frame. The public methods switch on kind, and Contains is built on the
 * sign of SignedDistance. Primitive sizes arrive already scaled, while mesh vertices are scaled
 * and offset by ScaledVertex each time they are read. A mesh distance therefore visits the whole
 * triangle list on each query. Distance, bounds and triangles all treat a capsule shorter than its
 * two caps as a sphere, and must keep agreeing on that.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Any value other than 0 or 2 means y.
Vector3 AxisVector(int axis) {
    return axis == 0 ? Vector3::right() : axis == 2 ? Vector3::forward() : Vector3::up();
}

Vector3 ScaledVertex(const ColliderShape& s, int i) {
    return Vector3::Scale(s.mesh->vertices()[i], s.meshScale) + s.center;
}

// Closest point on triangle abc to p (Ericson's region tests).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // The dot products tell which corner, edge or face region p falls in. With a at the origin, b
    // = (2, 0, 0), c = (0, 2, 0) and p = (1, -1, 3), d1 is 2, d3 is -2 and vc is -8, so edge ab is
    // chosen and the result is (1, 0, 0).
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Over the face, va, vb and vc are the corner weights before scaling. For the same triangle
    // and p = (0.5, 0.5, 1) they are 8, 4 and 4, giving (0.5, 0.5, 0). A triangle without area
    // could make the sum zero, so the caller must skip those first.
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

float ColliderShape::SignedDistance(const Vector3& p, Vector3& normal) const {
    const Vector3 q = p - center;
    switch (kind) {
        case Kind::Box: {
            // How far q lies beyond the faces on each axis, negative when within them. With half
            // extents of 1, q = (4, 5, 0) gives (3, 4, -1), so the distance is 5 and the normal
            // (0.6, 0.8, 0).
            Vector3 d(std::abs(q.x) - halfExtents.x, std::abs(q.y) - halfExtents.y,
                      std::abs(q.z) - halfExtents.z);
            Vector3 outside(std::max(d.x, 0.0f), std::max(d.y, 0.0f), std::max(d.z, 0.0f));
            float outLen = outside.magnitude();
            if (outLen > 0.0f) {
                normal = Vector3(std::copysign(outside.x, q.x), std::copysign(outside.y, q.y),
                                 std::copysign(outside.z, q.z)) /
                         outLen;
                return outLen;
            }
            // Inside: the nearest face.
            int axis = (d.x > d.y && d.x > d.z) ? 0 : (d.y > d.z ? 1 : 2);
            // The largest of the negative values belongs to the nearest face: q = (0.9, 0, 0) in
            // the same box gives -0.1 on x. At the exact centre of a cube the ties fall through to
            // +z.
            normal = Vector3::zero();
            normal[axis] = q[axis] < 0 ? -1.0f : 1.0f;
            return d[axis];
        }
        case Kind::Sphere: {
            float len = q.magnitude();
            normal = len > 1e-6f ? q / len : Vector3::up();
            return len - radius;
        }
        case Kind::Capsule: {
            const Vector3 a = AxisVector(axis);
            // Half the length of the segment between the cap centres: radius 0.5 and height 2 give
            // 0.5. The floor of zero also keeps the clamp's lower limit from passing its upper
            // one.
            const float half = std::max(height * 0.5f - radius, 0.0f);
            const float t = std::clamp(Vector3::Dot(q, a), -half, half);
            const Vector3 r = q - a * t;
            float len = r.magnitude();
            // On the core segment no direction is nearest, so a perpendicular to the axis is used.
            // The cross product with right vanishes for the x axis, which takes forward instead.
            normal = len > 1e-6f ? r / len
                                 : (Vector3::Cross(a, Vector3::right()).sqrMagnitude() > 0.1f
                                        ? Vector3::Cross(a, Vector3::right()).normalized()
                                        : Vector3::forward());
            return len - radius;
        }
        case Kind::ConvexMesh:
        case Kind::TriangleMesh: {
            if (!mesh || mesh->triangles().empty()) {
                normal = Vector3::up();
                return std::numeric_limits<float>::infinity();
            }
            // Nearest surface point; inside when the nearest face faces away from p. A
            // convex mesh is also inside when p lies behind every face.
            float best = std::numeric_limits<float>::infinity();
            Vector3 bestPoint, bestFaceNormal = Vector3::up();
            bool behindAll = true;
            const std::vector<int>& tris = mesh->triangles();
            for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
                Vector3 a = ScaledVertex(*this, tris[t]);
                Vector3 b = ScaledVertex(*this, tris[t + 1]);
                Vector3 c = ScaledVertex(*this, tris[t + 2]);
                Vector3 fn = Vector3::Cross(b - a, c - a);
                float fl = fn.magnitude();
                // A triangle with no area has no normal, and going on would divide by a length
                // near zero.
                if (fl < 1e-12f) continue;
                fn /= fl;
                // Relies on the winding making this cross product point out of the mesh. A single
                // face with p in front of it is enough to put p outside a convex mesh.
                if (Vector3::Dot(fn, p - a) > 0) behindAll = false;
                Vector3 cp = ClosestOnTriangle(p, a, b, c);
                float d2 = (p - cp).sqrMagnitude();
                // On a tie, such as at an edge two triangles share, the earlier triangle is kept,
                // and its normal decides the side for a triangle mesh.
                if (d2 < best) {
                    best = d2;
                    bestPoint = cp;
                    bestFaceNormal = fn;
                }
            }
            float dist = std::sqrt(best);
            bool inside = kind == Kind::ConvexMesh
                              ? behindAll
                              : Vector3::Dot(bestFaceNormal, p - bestPoint) < 0;
            // From inside, p minus the surface point heads inward, so it is flipped to keep the
            // normal outward. On the surface that difference has no usable direction and the face
            // normal stands in.
            if (dist > 1e-6f)
                normal = (p - bestPoint) / dist * (inside ? -1.0f : 1.0f);
            else
                normal = bestFaceNormal;
            return inside ? -dist : dist;
        }
    }
    normal = Vector3::up();
    return std::numeric_limits<float>::infinity();
}

bool ColliderShape::Contains(const Vector3& p) const {
    // A triangle mesh has no inside: rays and queries treat it as a surface.
    if (kind == Kind::TriangleMesh) return false;
    Vector3 n;
    // Strictly less, so a point exactly on the surface does not count as inside. A convex mesh
    // without triangles reports infinity and contains nothing.
    return SignedDistance(p, n) < 0.0f;
}

Bounds ColliderShape::LocalBounds() const {
    switch (kind) {
        case Kind::Box:
            return Bounds(center, halfExtents * 2.0f);
        case Kind::Sphere:
            return Bounds(center, Vector3::one() * (2.0f * radius));
        case Kind::Capsule: {
            Vector3 size = Vector3::one() * (2.0f * radius);
            // Radius 0.5 with height 0.6 gives a size of 1 on this axis, the same as on the
            // others.
            size[axis] = std::max(height, 2.0f * radius);
            return Bounds(center, size);
        }
        case Kind::ConvexMesh:
        case Kind::TriangleMesh: {
            if (!mesh || mesh->vertices().empty()) return Bounds(center, Vector3::zero());
            Vector3 lo = ScaledVertex(*this, 0), hi = lo;
            // Minimum and maximum are taken after scaling, so a negative scale still yields a box
            // with its corners in order.
            for (int i = 1; i < mesh->vertexCount(); ++i) {
                Vector3 v = ScaledVertex(*this, i);
                lo = Vector3::Min(lo, v);
                hi = Vector3::Max(hi, v);
            }
            Bounds b;
            b.SetMinMax(lo, hi);
            return b;
        }
    }
    return Bounds();
}

CollisionMesh ColliderShape::Triangles() const {
    switch (kind) {
        case Kind::Box:
            return CollisionMesh::Box(halfExtents * 2.0f, center);
        case Kind::Sphere:
            return CollisionMesh::Sphere(radius, center);
        case Kind::Capsule:
            return CollisionMesh::Capsule(radius, std::max(height, 2.0f * radius), axis, center);
        case Kind::ConvexMesh:
        case Kind::TriangleMesh: {
            CollisionMesh out;
            if (!mesh) return out;
            // The indices stay valid because the vertices below are appended in their original
            // order.
            out.triangles = mesh->triangles();
            out.vertices.reserve(mesh->vertices().size());
            for (int i = 0; i < mesh->vertexCount(); ++i)
                out.vertices.push_back(ScaledVertex(*this, i));
            return out;
        }
    }
    return {};
}

}  // namespace platform
