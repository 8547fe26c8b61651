/*
 * Measures and walks a polyline that hangs off its object's position. UpdateData derives one
 * direction and one length per segment from the points, and the walking methods read those caches
 * instead of measuring again. Walks over a non-empty path and total lengths go through
 * EnsureCaches first, so they may rebuild the caches. Random points are walks from the start by a
 * random part of the total length.
 */
#include "foundation/SimplePath.h"

#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

using platform::Vector3;

VEMLAK_REGISTER_TYPE(SimplePath, "SimplePath", "SimplePath") {
    type.Base<platform::Behaviour>()
        .Field("path", &SimplePath::path)
        .Field("directions", &SimplePath::directions)
        .Field("distances", &SimplePath::distances)
        .Method("UpdateData", &SimplePath::UpdateData);
}

void SimplePath::Awake() {
    EnsureCaches();
}

void SimplePath::UpdateData() {
    directions.clear();
    distances.clear();
    for (int i = 0; i < static_cast<int>(path.size()); ++i) {
        directions.push_back(GetDirection(i));
        distances.push_back(GetDistance(i));
    }
}

// Point 0 is an offset from the object, so it is segment 0 as it stands. Points (0,0,3) and
// (4,0,3) give the segments (0,0,3) and (4,0,0), with lengths 3 and 4.
Vector3 SimplePath::Segment(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= path.size())
        throw std::out_of_range("SimplePath: index is not a point of the path");
    const std::size_t i = static_cast<std::size_t>(index);
    return index == 0 ? path[0] : path[i] - path[i - 1];
}

Vector3 SimplePath::GetDirection(int index) const {
    return Segment(index).normalized();
}

float SimplePath::GetDistance(int index) const {
    return Segment(index).magnitude();
}

float SimplePath::GetTotalDistance() {
    EnsureCaches();
    float total = 0.0f;
    for (float d : distances) total += d;
    return total;
}

void SimplePath::EnsureCaches() {
    // Only the counts are compared, so moving a point without adding or removing one takes an
    // explicit UpdateData to reach the caches.
    if (directions.size() != path.size() || distances.size() != path.size()) UpdateData();
}

SimplePath::TraverseResult SimplePath::StartResult() const {
    return {true, 0, 0.0f, transform()->position()};
}

SimplePath::TraverseResult SimplePath::Traverse(int index, float dist) {
    if (path.empty()) {
        platform::Debug::LogError("[SimplePath] Traverse: The path has no points", this);
        return StartResult();
    }
    EnsureCaches();
    const int last = static_cast<int>(path.size()) - 1;
    const Vector3 origin = transform()->position();
    const TraverseResult end{true, last, distances[static_cast<std::size_t>(last)],
                             origin + path[static_cast<std::size_t>(last)]};
    if (index > last) return end;
    if (index < 0) return StartResult();

    int i = index;
    float e = dist;
    // With lengths 3 and 4, a dist of 5 from index 0 leaves 2 over and lands at index 1, dist 2. A
    // dist of 8 passes both segments and yields the end: index 1, dist 4.
    while (i <= last && e > distances[static_cast<std::size_t>(i)]) {
        e -= distances[static_cast<std::size_t>(i)];
        ++i;
    }
    if (e < 0.0f) {
        // Borrows the length of the segment before until the remainder is no longer negative:
        // index 1 with dist -1 becomes index 0 with dist 2 when segment 0 is 3 long.
        do {
            if (i < 1) return StartResult();
            e += distances[static_cast<std::size_t>(i - 1)];
            --i;
        } while (e < 0.0f);
    }
    if (i > last) return end;
    const Vector3 segmentStart = i == 0 ? Vector3::zero() : path[static_cast<std::size_t>(i - 1)];
    return {false, i, e, origin + segmentStart + directions[static_cast<std::size_t>(i)] * e};
}

SimplePath::TraverseResult SimplePath::Traverse(int index, float dist, float perpValue) {
    if (path.empty()) return Traverse(index, dist);  // logs, and stays at the object
    if (index < 0 || static_cast<std::size_t>(index) >= path.size())
        throw std::out_of_range("SimplePath.Traverse: index is not a segment of the path");
    // This walk also fills the caches, so it has to run before directions is read below.
    TraverseResult result = Traverse(index, dist);
    // The starting segment's left, by the left-handed cross product.
    result.position +=
        Vector3::Cross(directions[static_cast<std::size_t>(index)], Vector3::up()) * perpValue;
    return result;
}

Vector3 SimplePath::GetRandomPoint() {
    const float d = platform::Random::Range(0.0f, GetTotalDistance());
    return Traverse(0, d).position;
}

Vector3 SimplePath::GetRandomPoint(float perpRange) {
    const float d = platform::Random::Range(0.0f, GetTotalDistance());
    // The walk starts at index 0, so the offset is taken sideways from segment 0 whichever segment
    // d reaches.
    const float o = platform::Random::Range(-perpRange, perpRange);
    return Traverse(0, d, o).position;
}
