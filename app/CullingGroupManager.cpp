/*
 * Collects the static members of the world, gives a culling group one sphere for each and passes
 * its visibility events back to them. The start-up job builds the list and the spheres in the same
 * order, and an event finds its member by that shared index. Both member lists are static, so
 * registering needs no manager, while the group belongs to the manager object. Removal of the
 * manager disposes of the group and empties both lists.
 */
#include "app/CullingGroupManager.h"

#include <algorithm>

#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace {

using platform::Component;
using platform::Ref;

struct Statics {
    std::vector<Ref<Component>> staticMembers;
    std::vector<Ref<Component>> dynamicMembers;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

// Null for a destroyed member as well as for a component without the interface.
CullingGroupManager::IStaticMember* AsStatic(const Ref<Component>& member) {
    return dynamic_cast<CullingGroupManager::IStaticMember*>(member.get());
}

}  // namespace

CullingGroupManager::~CullingGroupManager() = default;

const std::vector<Ref<Component>>& CullingGroupManager::_staticMembers() {
    return S().staticMembers;
}

const std::vector<Ref<Component>>& CullingGroupManager::_dynamicMembers() {
    return S().dynamicMembers;
}

void CullingGroupManager::RegisterDynamicCullingMember(IDynamicMember* member) {
    // The interface is not itself a component, so this casts across to the object's component
    // side; null comes out as null and is refused.
    auto* component = dynamic_cast<Component*>(member);
    if (!component) return;
    auto& set = S().dynamicMembers;
    // Destroyed members are dropped at each registration, so the list does not fill up with dead
    // entries.
    std::erase_if(set, [](const Ref<Component>& m) { return !m; });
    if (std::none_of(set.begin(), set.end(),
                     [component](const Ref<Component>& m) { return m.get() == component; }))
        set.push_back(Ref(component));
}

void CullingGroupManager::UnRegisterDynamicCullingMember(IDynamicMember* member) {
    auto* component = dynamic_cast<Component*>(member);
    // For null or a non-component, component is null and the call just clears out destroyed
    // entries.
    std::erase_if(S().dynamicMembers,
                  [component](const Ref<Component>& m) { return !m || m.get() == component; });
}

void CullingGroupManager::OnCreated() {
    InitialisationObject::OnCreated();
    _camera = Ref(platform::Camera::main());
}

void CullingGroupManager::OnRemoved() {
    InitialisationObject::OnRemoved();
    if (_group) {
        // The group is disposed of before its owner lets go of it, and before the list its event
        // indices refer to is emptied.
        _group->Dispose();
        _group.reset();
    }
    S().staticMembers.clear();
    // This also forgets dynamic members that are still alive; they have to register again to be
    // listed.
    S().dynamicMembers.clear();
}

void CullingGroupManager::startInitialising() {
    _currentState = InitialisationState::INITIALISING;
    auto& members = S().staticMembers;
    // A repeated job starts from an empty list, so no member is listed twice.
    members.clear();
    for (IStaticMember* member : platform::World::Current().FindObjectsOfType<IStaticMember>())
        if (auto* component = dynamic_cast<Component*>(member)) members.push_back(Ref(component));

    platform::Camera* camera = platform::Camera::main();
    if (!camera) {
        // A group without a camera never reports, so switched-off members would stay off.
        platform::Debug::LogWarning(std::string(DEBUG_LOG_PREFIX) +
                                        "startInitialising: No main camera; the static members "
                                        "stay visible and are not culled",
                                    this);
        // The job still ends as finished, as in the full run, because no later step would change
        // the state.
        _currentState = InitialisationState::FINISHED;
        return;
    }
    _group = std::make_unique<platform::CullingGroup>();
    _group->targetCamera(camera);
    std::vector<platform::BoundingSphere> spheres;
    spheres.reserve(members.size());
    for (const Ref<Component>& ref : members) {
        IStaticMember* member = AsStatic(ref);
        // One sphere is added for each list entry, in list order, so sphere 2 belongs to
        // members[2]. Removing or reordering entries after this would send events to the wrong
        // member.
        spheres.push_back({member->_pCullingPosition(), member->_pCullingRadius()});
        // Switching every member off gives them one known starting state, from which the group's
        // events turn on those in view.
        member->OnInvisible();
    }
    _group->SetBoundingSpheres(std::move(spheres));
    _group->SetBoundingSphereCount(static_cast<int>(members.size()));
    _group->onStateChanged = platform::Delegate<void(platform::CullingGroupEvent)>(
        this, &CullingGroupManager::OnStateChanged);
    _currentState = InitialisationState::FINISHED;
}

void CullingGroupManager::OnStateChanged(platform::CullingGroupEvent event) {
    const auto& members = S().staticMembers;
    // The list can be emptied or rebuilt apart from the group, so the index is checked against its
    // present size.
    if (event.index < 0 || event.index >= static_cast<int>(members.size())) return;
    // A member destroyed since the job has nothing left to switch.
    IStaticMember* member = AsStatic(members[static_cast<std::size_t>(event.index)]);
    // Destroyed members keep their place in the list, which leaves the indices of the others
    // unchanged.
    if (!member) return;
    if (event.hasBecomeVisible())
        member->OnVisible();
    else if (event.hasBecomeInvisible())
        member->OnInvisible();
}

VEMLAK_REGISTER_TYPE(CullingGroupManager, "CullingGroupManager", "CullingGroupManager") {
    type.Base<InitialisationObject>();
}
