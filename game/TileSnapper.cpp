/*
 * Moves an object to the nearest grid point at height zero and registers the component type.
 */
#include "game/TileSnapper.h"

#include <cmath>

#include "game/GlobalDefines.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

void TileSnapper::SnapToGrid() {
    constexpr float size = static_cast<float>(GlobalDefines::TILE_SIZE);
    const platform::Vector3 p = transform()->position();
    // With a size of 7, x = 10 gives 1.43, rounds to 1 and becomes 7; x = 11 becomes 14.
    transform()->position(platform::Vector3(std::nearbyint(p.x / size) * size, 0.0f,
                                            std::nearbyint(p.z / size) * size));
}

VEMLAK_REGISTER_TYPE(TileSnapper, "TileSnapper", "TileSnapper") {
    type.Base<platform::Behaviour>();
}
