#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// A set of the 32 object layers as bits, and the layers' names. Layers 0, 1, 2, 4 and 5
// carry the built-in names; the others are named by the game.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kEverything = -1;
    // What a query sees unless told otherwise: every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace platform
