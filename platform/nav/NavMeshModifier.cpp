/*
 * Only registers the modifier's four fields with the type registry; NavMeshSurface reads their
 * values while it collects triangles, so a change shows in the next bake.
 */
#include "platform/nav/NavMeshModifier.h"

namespace platform {

void NavMeshModifier::Describe(TypeBuilder<NavMeshModifier>& type) {
    type.Base<Behaviour>()
        .Field("overrideArea", &NavMeshModifier::overrideArea_)
        .Field("area", &NavMeshModifier::area_)
        .Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild_)
        .Field("applyToChildren", &NavMeshModifier::applyToChildren_);
}

VEMLAK_REGISTER_TYPE(NavMeshModifier, "NavMeshModifier", "NavMeshModifier") {
    NavMeshModifier::Describe(type);
}

}  // namespace platform
