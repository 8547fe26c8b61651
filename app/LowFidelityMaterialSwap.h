#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace platform {
class GameObject;
class Renderer;
}  // namespace platform

// On creation, on low fidelity, swaps the shared material of the renderer on its object
// (and, with _affectChildren, on every descendant, depth first, an object before its
// children):
// - _lowFiMaterial alone: every renderer takes it;
// - both set: renderers showing _specificNormalMaterial take _lowFiMaterial;
// - _specificNormalMaterial alone: renderers showing it take its stand-in from the table;
// - neither: every renderer takes the table's stand-in for its material.
// A renderer whose material has no stand-in in the table keeps its material.
class LowFidelityMaterialSwap : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[LowFidelityMaterialSwap] ";
    using DSwapFunction = platform::Delegate<void(platform::Renderer*, platform::Material*)>;

    LowFidelityMaterialSwap() = default;

    platform::Ref<platform::Material> _lowFiMaterial;
    platform::Ref<platform::Material> _specificNormalMaterial;
    bool _affectChildren = false;

    void DoSwap();

protected:
    void Awake() override;

private:
    void SwapOn(platform::GameObject* object, const DSwapFunction& swap) const;
};
