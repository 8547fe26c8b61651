/*
 * Submits one line from the object's position on every LateUpdate, since the immediate batches
 * last a single frame.
 */
#include "platform/render/ImmediateLine.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/ImmediateDraw.h"

namespace platform {

void ImmediateLine::LateUpdate() {
    // `_to` is in local space, so the end point follows the transform.
    ImmediateDraw::Line(transform()->position(), transform()->TransformPoint(_to), _color,
                        _depthTest);
}

VEMLAK_REGISTER_TYPE(ImmediateLine, "ImmediateLine", "platform.ImmediateLine") {
    type.Base<Behaviour>()
        .Field("_to", &ImmediateLine::_to)
        .Field("_color", &ImmediateLine::_color)
        .Field("_depthTest", &ImmediateLine::_depthTest);
}

}  // namespace platform
