#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// A polyline of world-space offsets from its object's position. Segment 0 runs from the
// object itself to point 0, segment i from point i - 1 to point i; the caches hold one
// direction and one length per segment.
class SimplePath : public platform::Behaviour {
public:
    struct TraverseResult {
        bool ended = false;
        int index = 0;
        float dist = 0.0f;
        platform::Vector3 position;
    };

    // Rebuilds both caches from path.
    void UpdateData();

    platform::Vector3 GetDirection(int index) const;
    float GetDistance(int index) const;
    float GetTotalDistance();

    // Walks dist (negative walks back) from the start of segment index. Ending exactly at a
    // point stays on its segment. Past either end: ended, at that end.
    TraverseResult Traverse(int index, float dist);
    // The same, moved perpValue to the left of the starting segment. index must be a
    // segment index of a non-empty path, else std::out_of_range.
    TraverseResult Traverse(int index, float dist, float perpValue);

    platform::Vector3 GetRandomPoint();
    platform::Vector3 GetRandomPoint(float perpRange);

    std::vector<platform::Vector3> path;
    std::vector<platform::Vector3> directions;
    std::vector<float> distances;

protected:
    void Awake() override;

private:
    // Stored caches are trusted as they are; missing or mismatched ones are built, so a
    // path never reads past them.
    void EnsureCaches();
    platform::Vector3 Segment(int index) const;
    TraverseResult StartResult() const;
};
