/*
 * Fades the colour changers' layers in through one shared helper. Each single-layer method passes
 * a pointer to its layer member, and Show resolves that on the current instance, so callers need
 * no manager of their own. Nothing here fades a layer out.
 */
#include "app/MaterialColorManager.h"

#include "platform/core/TypeRegistry.h"

namespace {

using Layer = platform::Ref<HueFader> MaterialColorManager::*;

// The member pointer can be named before an instance is known. With no instance, or with the layer
// unset, the call does nothing.
void Show(Layer layer) {
    MaterialColorManager* manager = MaterialColorManager::_pInstance();
    if (!manager) return;
    if (HueFader* fader = (manager->*layer).get()) fader->Fade(1.0f, 1.0f, true);
}

}  // namespace

void MaterialColorManager::ShowPlayerColorChanger() {
    Show(&MaterialColorManager::_playerColorLayer);
}

void MaterialColorManager::ShowZombieColorChanger() {
    Show(&MaterialColorManager::_zombieColorLayer);
}

void MaterialColorManager::ShowHelperColorChanger() {
    Show(&MaterialColorManager::_helperColorLayer);
}

// Each call makes its own checks, so an unset layer does not keep the others from showing.
void MaterialColorManager::ShowAllColorChangeLayers() {
    ShowPlayerColorChanger();
    ShowZombieColorChanger();
    ShowHelperColorChanger();
}

VEMLAK_REGISTER_TYPE(MaterialColorManager, "MaterialColorManager", "MaterialColorManager") {
    using M = MaterialColorManager;
    type.Base<platform::Behaviour>();
    DescribeSceneSingletonFields<M>(type);
    type.Field("_playerColorModifier", &M::_playerColorModifier)
        .Field("_playerColorLayer", &M::_playerColorLayer)
        .Field("_zombieColorModifier", &M::_zombieColorModifier)
        .Field("_zombieColorLayer", &M::_zombieColorLayer)
        .Field("_helperColorModifier", &M::_helperColorModifier)
        .Field("_helperColorLayer", &M::_helperColorLayer);
}
