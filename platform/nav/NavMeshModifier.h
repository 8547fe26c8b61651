#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

// Marks the colliders of its object (and children) for a bake: left out, or with an area
// of their own. Drawn meshes it covers are baked too (their object's collider, if any, wins).
class NavMeshModifier : public Behaviour {
public:
    bool overrideArea() const { return overrideArea_; }
    void overrideArea(bool value) { overrideArea_ = value; }
    int area() const { return area_; }
    void area(int value) { area_ = value; }
    bool ignoreFromBuild() const { return ignoreFromBuild_; }
    void ignoreFromBuild(bool value) { ignoreFromBuild_ = value; }
    bool applyToChildren() const { return applyToChildren_; }

    static void Describe(TypeBuilder<NavMeshModifier>& type);

private:
    bool overrideArea_ = false;
    int area_ = 0;
    bool ignoreFromBuild_ = false;
    bool applyToChildren_ = true;
};

}  // namespace platform
