#pragma once

#include <string_view>

namespace platform {

// The engine's hash of a name (parameters, states, tags): CRC-32 of the UTF-8 bytes, as a
// signed int. Stable across runs and builds, so game code may keep the numbers.
int NameHash(std::string_view name);

}  // namespace platform
