#pragma once

#include "app/HueFader.h"
#include "app/MaterialColorModifier.h"
#include "foundation/ZarvikSceneSingleton.h"
#include "platform/core/Ref.h"

// The three colour changers with their layers, one per character kind; a scene singleton.
// The Show calls fade a layer in on the instance.
class MaterialColorManager : public ZarvikSceneSingleton<MaterialColorManager> {
public:
    MaterialColorManager() = default;

    // Held for scene wiring; the code uses the layers.
    platform::Ref<MaterialColorModifier> _playerColorModifier;
    platform::Ref<HueFader> _playerColorLayer;
    platform::Ref<MaterialColorModifier> _zombieColorModifier;
    platform::Ref<HueFader> _zombieColorLayer;
    platform::Ref<MaterialColorModifier> _helperColorModifier;
    platform::Ref<HueFader> _helperColorLayer;

    static void ShowPlayerColorChanger();
    static void ShowZombieColorChanger();
    static void ShowHelperColorChanger();
    // The player's, the zombie's and the helper's layer, in that order.
    static void ShowAllColorChangeLayers();
};
