/*
 * Turns a blueprint's control points into particles spaced roughly evenly along a curve. Each pair
 * of neighbouring points spans a Hermite segment, measured by summing short chords. Sample divides
 * that length into whole pieces, then walks the segment again in finer steps to place the
 * particles, while PathLength only adds the lengths up.
 */
#include "platform/physics/RopeBlueprint.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A cubic Hermite segment whose tangents are scaled to the chord, so tangent lengths shape
// the bend but not the reach.
Vector3 Hermite(const RopeControlPoint& a, const RopeControlPoint& b, float t) {
    const float chord = (b.position - a.position).magnitude();
    // A zero tangent falls back to the chord; with both zero the segment is a straight line
    // crossed at even speed. The in tangent points back along the path, so m1 negates it to get
    // the direction of travel.
    const Vector3 m0 = a.outTangent.sqrMagnitude() > 0 ? a.outTangent.normalized() * chord
                                                       : b.position - a.position;
    const Vector3 m1 = b.inTangent.sqrMagnitude() > 0 ? -b.inTangent.normalized() * chord
                                                      : b.position - a.position;
    const float t2 = t * t, t3 = t2 * t;
    return a.position * (2 * t3 - 3 * t2 + 1) + m0 * (t3 - 2 * t2 + t) +
           b.position * (-2 * t3 + 3 * t2) + m1 * (t3 - t2);
}

constexpr int kSamplesPerSegment = 64;

float SegmentLength(const RopeControlPoint& a, const RopeControlPoint& b) {
    float length = 0;
    Vector3 prev = a.position;
    for (int i = 1; i <= kSamplesPerSegment; ++i) {
        Vector3 p = Hermite(a, b, static_cast<float>(i) / kSamplesPerSegment);
        length += (p - prev).magnitude();
        prev = p;
    }
    return length;
}

}  // namespace

float RopeBlueprint::PathLength() const {
    float length = 0;
    for (std::size_t i = 0; i + 1 < controlPoints.size(); ++i)
        length += SegmentLength(controlPoints[i], controlPoints[i + 1]);
    return length;
}

void RopeBlueprint::Sample(std::vector<Vector3>& points, std::vector<float>& masses,
                           std::vector<float>& radii, std::vector<int>& groups) const {
    points.clear();
    masses.clear();
    radii.clear();
    groups.clear();
    if (controlPoints.empty()) return;
    const float spacing = std::max(particleSpacing, 0.01f);
    auto push = [&](const Vector3& p, const RopeControlPoint& a, const RopeControlPoint& b,
                    float t) {
        points.push_back(p);
        masses.push_back(a.mass + (b.mass - a.mass) * t);
        radii.push_back(thickness * (a.thickness + (b.thickness - a.thickness) * t));
    };
    groups.push_back(0);
    push(controlPoints[0].position, controlPoints[0], controlPoints[0], 0);
    for (std::size_t i = 0; i + 1 < controlPoints.size(); ++i) {
        const RopeControlPoint& a = controlPoints[i];
        const RopeControlPoint& b = controlPoints[i + 1];
        const float length = SegmentLength(a, b);
        // A length of 1.1 at spacing 0.25 gives 4.4, so 4 pieces of 0.275. The minimum of one
        // keeps the division below defined for very short segments.
        const int pieces = std::max(1, static_cast<int>(std::lround(length / spacing)));
        // Even steps along the arc: walk the samples and drop a particle every length/pieces.
        const float step = length / pieces;
        float walked = 0, next = step;
        Vector3 prev = a.position;
        int placed = 0;
        // A particle lands on the first sample at or past its mark. Stopping at pieces - 1 leaves
        // the segment's end to the push after the loop, which puts it exactly on the control
        // point.
        for (int s = 1; s <= kSamplesPerSegment * 4 && placed < pieces - 1; ++s) {
            const float t = static_cast<float>(s) / (kSamplesPerSegment * 4);
            Vector3 p = Hermite(a, b, t);
            walked += (p - prev).magnitude();
            prev = p;
            while (walked >= next && placed < pieces - 1) {
                push(p, a, b, t);
                ++placed;
                next += step;
            }
        }
        // Read before the push, so it is the index b's particle is about to take.
        groups.push_back(static_cast<int>(points.size()));
        push(b.position, a, b, 1);
    }
}

}  // namespace platform
