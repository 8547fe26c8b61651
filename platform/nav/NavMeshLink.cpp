/*
 * Ties a link's enabled state to its registration with NavMeshWorld, which copies its ends into
 * the mesh, and lists the authored fields for the type registry; the baked copies are left out.
 */
#include "platform/nav/NavMeshLink.h"

#include "platform/nav/NavMeshWorld.h"

namespace platform {

void NavMeshLink::OnEnable() {
    NavMeshWorld::Instance().Register(this);
}

void NavMeshLink::OnDisable() {
    NavMeshWorld::Instance().Unregister(this);
}

void NavMeshLink::Describe(TypeBuilder<NavMeshLink>& type) {
    type.Base<Behaviour>()
        .Field("startPoint", &NavMeshLink::startPoint_)
        .Field("endPoint", &NavMeshLink::endPoint_)
        .Field("bidirectional", &NavMeshLink::bidirectional_)
        .Field("area", &NavMeshLink::area_);
}

VEMLAK_REGISTER_TYPE(NavMeshLink, "NavMeshLink", "NavMeshLink") {
    NavMeshLink::Describe(type);
}

}  // namespace platform
