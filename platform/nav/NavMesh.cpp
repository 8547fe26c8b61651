/*
 * Answers point and path queries on the baked navigation surface through Detour. Both queries make
 * sure the world is baked, refuse non-finite points, and use Nearest to snap what they are given
 * to polygons that the area mask's filter lets through. Each resets its output before the first
 * check, so a false return leaves a miss or an invalid path, not old values. Area costs are kept
 * by NavMeshWorld.
 */
#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "platform/nav/NavMeshWorld.h"
#include "platform/nav/NavTileBuilder.h"

namespace platform {
namespace {

// A longer route loses its far end; its last polygon is then not the end one, and CalculatePath
// reports it as partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The nearest polygon within the half extents, and the point on it.
dtPolyRef Nearest(NavMeshWorld& w, const Vector3& p, const Vector3& ext, const dtQueryFilter& f,
                  Vector3& at) {
    const float c[3] = {p.x, p.y, p.z};
    const float e[3] = {ext.x, ext.y, ext.z};
    float n[3];
    dtPolyRef ref = 0;
    // The search can succeed and still find nothing, leaving ref at 0. The point in at has meaning
    // only when the returned ref is not 0.
    if (dtStatusFailed(w.query()->findNearestPoly(c, e, &f, &ref, n))) return 0;
    at = Vector3(n[0], n[1], n[2]);
    return ref;
}

}  // namespace

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    hit = NavMeshHit();
    hit.position = Vector3::positiveInfinity();
    hit.distance = std::numeric_limits<float>::infinity();
    NavMeshWorld& w = NavMeshWorld::Instance();
    // The negated comparison also refuses a NaN distance.
    if (!w.EnsureBaked() || !Finite(source) || !(maxDistance >= 0.0f)) return false;
    const float d = std::min(maxDistance, 10000.0f);
    const dtQueryFilter& filter = w.Filter(areaMask);
    Vector3 at;
    const dtPolyRef ref = Nearest(w, source, Vector3(d, d, d), filter, at);
    if (!ref) return false;
    const float distance = (at - source).magnitude();
    // The search volume is a box, so its corners lie beyond the radius: with maxDistance 1, a
    // point 0.9 away in both x and z is found at about 1.27 and dropped here.
    if (distance > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    w.navMesh()->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.position = at;
    hit.normal = Vector3::up();
    hit.distance = distance;
    // One bit for the area that was hit, so area 2 gives mask 4.
    hit.mask = 1 << NavTileBuilder::EngineArea(poly->getArea());
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                            NavMeshPath& path) {
    path.corners_.clear();
    path.status_ = NavMeshPathStatus::PathInvalid;
    NavMeshWorld& w = NavMeshWorld::Instance();
    if (!w.EnsureBaked() || !Finite(source) || !Finite(target)) return false;
    const dtQueryFilter& filter = w.Filter(areaMask);
    const Vector3 ext = w.agentSearchExtents();
    Vector3 from, to;
    const dtPolyRef start = Nearest(w, source, ext, filter, from);
    const dtPolyRef end = Nearest(w, target, ext, filter, to);
    if (!start || !end) return false;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {to.x, to.y, to.z};
    const dtStatus st =
        w.query()->findPath(start, end, a, b, &filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return false;
    const bool partial = polys[count - 1] != end || dtStatusDetail(st, DT_PARTIAL_RESULT);
    float goal[3] = {b[0], b[1], b[2]};
    // A route that stops short gets as its goal the point of its last polygon nearest to the
    // target.
    if (polys[count - 1] != end) w.query()->closestPointOnPoly(polys[count - 1], b, goal, nullptr);
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int n = 0;
    w.query()->findStraightPath(a, goal, polys, count, corners, flags, refs, &n, kMaxCorners);
    for (int i = 0; i < n; ++i)
        path.corners_.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Gives an index, not a mask: "Jump" is 2, and its bit in an area mask is 1 << 2 = 4. The match is
// exact, case included.
int NavMesh::GetAreaFromName(std::string_view name) {
    if (name == "Walkable") return 0;
    if (name == "Not Walkable") return 1;
    if (name == "Jump") return 2;
    return -1;
}

void NavMesh::SetAreaCost(int areaIndex, float cost) {
    NavMeshWorld::Instance().SetAreaCost(areaIndex, cost);
}

float NavMesh::GetAreaCost(int areaIndex) {
    return NavMeshWorld::Instance().GetAreaCost(areaIndex);
}

}  // namespace platform
