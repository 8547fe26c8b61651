#pragma once

#include <string_view>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshTypes.h"

namespace platform {

// Queries over the navigation surface. Area masks hold one bit per area; areas 0 to 15 can
// be walked ("Walkable" 0, "Not Walkable" 1, "Jump" 2 are built in).
class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The nearest point of the surface within maxDistance of the source, over the areas of
    // the mask.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    // A path between two points over the areas of the mask. False, with an invalid path,
    // when either end is not near the surface; partial when the target cannot be reached
    // (the path then ends as near to it as it gets).
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                              NavMeshPath& path);

    // -1 for an unknown name.
    static int GetAreaFromName(std::string_view name);
    static void SetAreaCost(int areaIndex, float cost);
    static float GetAreaCost(int areaIndex);
};

}  // namespace platform
