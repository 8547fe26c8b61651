/*
 * Hands out effect templates through static getters that read one shared instance, so callers need
 * no reference to the component. Start claims the instance slot and OnDestroy frees it; outside
 * that span the getters return null, as they do for a template left unset. Nothing is copied or
 * spawned here: the caller receives the template object itself and must instantiate it before
 * changing, moving or destroying anything.
 */
#include "game/ParticleManager.h"

#include "foundation/StaticResets.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"

namespace {
struct ParticleManagerStatics {
    platform::Ref<ParticleManager> instance;
};
platform::Ref<ParticleManager>& Instance() {
    return ResettableStatic<ParticleManagerStatics>().instance;
}
// Taking a pointer to member lets the single-template getters share one null check on the
// instance. A null result can mean either no instance or an unset field.
platform::GameObject* Of(ParticleManager::Template ParticleManager::*field) {
    ParticleManager* self = Instance().get();
    return self ? (self->*field).get() : nullptr;
}
}  // namespace

ParticleManager* ParticleManager::_pInstance() {
    return Instance().get();
}

void ParticleManager::Start() {
    // A later instance leaves a filled slot alone, and nothing here hands it the slot when the
    // first one goes.
    if (!Instance()) Instance() = platform::Ref(this);
}

void ParticleManager::OnDestroy() {
    // The identity check keeps a duplicate that is being destroyed from clearing the slot of the
    // instance in use.
    if (Instance().get() == this) Instance().reset();
}

platform::GameObject* ParticleManager::Get_RandomHitFX() {
    ParticleManager* self = Instance().get();
    if (!self || self->_hits.empty()) return nullptr;
    // Relies on the integer Range leaving out its upper bound: with 3 entries the index must be 0,
    // 1 or 2. The chosen entry can itself be unset, which gives null.
    return self->_hits[platform::Random::Range(0, static_cast<int>(self->_hits.size()))].get();
}

platform::GameObject* ParticleManager::Get_FinalBlowHitFX() {
    return Of(&ParticleManager::_finalBlowHitFX);
}
platform::GameObject* ParticleManager::GetPaintImpactFX() {
    return Of(&ParticleManager::_paintImpactFX);
}
platform::GameObject* ParticleManager::Get_HeliFloorFX() {
    return Of(&ParticleManager::_heliFloorFX);
}
platform::GameObject* ParticleManager::Get_CelebrateConfettiFX() {
    return Of(&ParticleManager::_celebrateConfettiFX);
}
platform::GameObject* ParticleManager::Get_ColorChangeFX() {
    return Of(&ParticleManager::_colorChangeFX);
}
platform::GameObject* ParticleManager::Get_PushedBackDustFX() {
    return Of(&ParticleManager::_dustImpactFX);
}
platform::GameObject* ParticleManager::Get_DustChunkRevealFX() {
    return Of(&ParticleManager::_dustChunkRevealFX);
}
platform::GameObject* ParticleManager::Get_DustTrailFX() {
    return Of(&ParticleManager::_bloodFX);
}
platform::GameObject* ParticleManager::Get_CollectItemFX() {
    return Of(&ParticleManager::_collectItemFX);
}
platform::GameObject* ParticleManager::Get_GrassPullFX() {
    return Of(&ParticleManager::_grassPullFX);
}
platform::GameObject* ParticleManager::Get_FootstepDustFX() {
    return Of(&ParticleManager::_footStepDustFX);
}

VEMLAK_REGISTER_TYPE(ParticleManager, "ParticleManager", "ParticleManager") {
    using T = ParticleManager;
    // The registered names follow the fields, not the getters: _dustImpactFX is what
    // Get_PushedBackDustFX returns.
    type.Base<platform::Behaviour>()
        .Field("_hits", &T::_hits)
        .Field("_finalBlowHitFX", &T::_finalBlowHitFX)
        .Field("_paintImpactFX", &T::_paintImpactFX)
        .Field("_heliFloorFX", &T::_heliFloorFX)
        .Field("_celebrateConfettiFX", &T::_celebrateConfettiFX)
        .Field("_colorChangeFX", &T::_colorChangeFX)
        .Field("_dustImpactFX", &T::_dustImpactFX)
        .Field("_dustChunkRevealFX", &T::_dustChunkRevealFX)
        .Field("_bloodFX", &T::_bloodFX)
        .Field("_collectItemFX", &T::_collectItemFX)
        .Field("_grassPullFX", &T::_grassPullFX)
        .Field("_footStepDustFX", &T::_footStepDustFX);
}
