/*
 * Shows and hides an object by switching a list of renderers. Awake gathers the list, and the
 * culling manager's job reads the position and radius and then calls OnInvisible and OnVisible,
 * which act on that list alone.
 */
#include "app/CullingGroupMember.h"

#include "foundation/ListHelpers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace {

// Renderers destroyed since creation are passed over.
void SetEnabled(const std::vector<platform::Ref<platform::Renderer>>& renderers, bool on) {
    CollectionExtensions::ForEach(renderers, [on](const platform::Ref<platform::Renderer>& r) {
        if (r) r->enabled(on);
    });
}

}  // namespace

void CullingGroupMember::Awake() {
    // Emptied first, so another run does not list a renderer twice.
    _renderers.clear();
    for (platform::Renderer* r : gameObject()->GetComponentsInChildren<platform::Renderer>())
        _renderers.push_back(platform::Ref(r));
}

platform::Vector3 CullingGroupMember::_pCullingPosition() const {
    return transform()->position();
}

void CullingGroupMember::OnVisible() {
    // Turns on every listed renderer that still exists, even one that was off before culling
    // began.
    SetEnabled(_renderers, true);
}

void CullingGroupMember::OnInvisible() {
    SetEnabled(_renderers, false);
}

VEMLAK_REGISTER_TYPE(CullingGroupMember, "CullingGroupMember", "CullingGroupMember") {
    type.Base<platform::Behaviour>().Field("_cullingRadius", &CullingGroupMember::_cullingRadius);
}
