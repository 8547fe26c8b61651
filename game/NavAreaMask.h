#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMeshSurface.h"

// The area mask that holds only a surface's default area. The surface is taken from the
// holder's object on first use.
inline int NavAreaMaskOf(const platform::Component& holder,
                         platform::Ref<platform::NavMeshSurface>& surface) {
    if (!surface) surface = platform::Ref(holder.GetComponent<platform::NavMeshSurface>());
    const int area = surface ? surface->defaultArea() : 0;
    return 1 << (((area % 32) + 32) % 32);
}
