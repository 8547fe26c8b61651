#include "app/WorldSpaceUI.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

void WorldSpaceUI::Awake() {
    // Without its canvas (a scene-data error) there is nothing to bind.
    if (platform::Canvas* canvas = _canvas.get()) canvas->worldCamera(platform::Camera::main());
}

VEMLAK_REGISTER_TYPE(WorldSpaceUI, "WorldSpaceUI", "WorldSpaceUI") {
    type.Base<platform::Behaviour>().Field("_canvas", &WorldSpaceUI::_canvas);
}
