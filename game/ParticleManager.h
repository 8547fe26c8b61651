#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Effect templates for callers that make and own their copies. The first one to reach its
// first frame is the instance.
class ParticleManager : public platform::Behaviour {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ParticleManager] ";
    using Template = platform::Ref<platform::GameObject>;

    // Designer-set.
    std::vector<Template> _hits;
    Template _finalBlowHitFX;
    Template _paintImpactFX;
    Template _heliFloorFX;
    Template _celebrateConfettiFX;
    Template _colorChangeFX;
    Template _dustImpactFX;
    Template _dustChunkRevealFX;
    Template _bloodFX;
    Template _collectItemFX;
    Template _grassPullFX;
    Template _footStepDustFX;

    static ParticleManager* _pInstance();

    // A uniformly random entry of _hits; none when empty.
    static platform::GameObject* Get_RandomHitFX();
    static platform::GameObject* Get_FinalBlowHitFX();
    static platform::GameObject* GetPaintImpactFX();
    static platform::GameObject* Get_HeliFloorFX();
    static platform::GameObject* Get_CelebrateConfettiFX();
    static platform::GameObject* Get_ColorChangeFX();
    // The dust impact template.
    static platform::GameObject* Get_PushedBackDustFX();
    static platform::GameObject* Get_DustChunkRevealFX();
    // The blood template, as it has always been wired.
    static platform::GameObject* Get_DustTrailFX();
    static platform::GameObject* Get_CollectItemFX();
    static platform::GameObject* Get_GrassPullFX();
    static platform::GameObject* Get_FootstepDustFX();

protected:
    void Start() override;
    void OnDestroy() override;
};
