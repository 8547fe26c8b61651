#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// Every engine object loaded now: game objects of every scene (templates in asset scenes
// too, active or not), their components, and the assets that are not game objects. Lists
// are in instance-id order, so two walks over the same objects agree.
class LoadedObjects {
public:
    static std::vector<Object*> All();
    template <typename T>
    static std::vector<T*> OfType() {
        std::vector<T*> out;
        for (Object* o : All())
            if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
        return out;
    }
    static int CountAll();
    // Game objects of the loaded scenes (not templates), active or not.
    static int CountSceneObjects();
    // Bytes the object holds at run time: pixels, vertices, samples, shader text; the
    // object's own record for other kinds.
    static std::int64_t RuntimeMemorySize(const Object* object);
};

}  // namespace platform
