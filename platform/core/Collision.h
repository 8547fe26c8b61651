#pragma once

namespace platform {

// Contact data handed to the trigger and collision hooks; physics fills them in.
class Collider;
class Collision;

}  // namespace platform
