/*
 * Takes a snapshot of an engine transform, which does not follow that transform's later moves, and
 * prints it as text.
 */
#include "foundation/SimpleTransform.h"

#include <fmt/format.h>

#include "platform/core/Transform.h"

SimpleTransform::SimpleTransform(const platform::Transform& transform)
    : _position(transform.position()), _rotation(transform.rotation()) {}

std::string SimpleTransform::ToString() const {
    return fmt::format("[{},{},{},{}]", right().ToString(), up().ToString(), forward().ToString(),
                       _position.ToString());
}
