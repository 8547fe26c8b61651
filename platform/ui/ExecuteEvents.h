#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

class PointerEventData;

// Delivers an event to the handlers of one object, or of the first object up the hierarchy
// that has any. A handler that throws is logged; the others still get the event.
class ExecuteEvents {
public:
    template <typename Handler>
    static bool CanHandle(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (const auto& c : go->components())
            if (Usable<Handler>(c.get())) return true;
        return false;
    }

    // The first object from `go` up that has an enabled handler, or none.
    template <typename Handler>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Calls every enabled handler on the object; true when there was one.
    template <typename Handler, typename Call>
    static bool Execute(GameObject* go, PointerEventData& data, Call call, const char* hook) {
        if (!go || !go->activeInHierarchy()) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : go->components())
            if (Usable<Handler>(c.get())) handlers.emplace_back(c.get());
        for (const Ref<Component>& ref : handlers) {
            Component* c = ref.get();
            if (!c || !Usable<Handler>(c)) continue;
            try {
                call(*dynamic_cast<Handler*>(c), data);
            } catch (const std::exception& e) {
                World::ReportHookException(c, hook, &e);
            } catch (...) {
                World::ReportHookException(c, hook, nullptr);
            }
        }
        return !handlers.empty();
    }

    // Execute on the first object up from `go` that has a handler; returns that object.
    template <typename Handler, typename Call>
    static GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data, Call call,
                                        const char* hook) {
        GameObject* target = GetEventHandler<Handler>(go);
        if (target) Execute<Handler>(target, data, call, hook);
        return target;
    }

private:
    template <typename Handler>
    static bool Usable(Component* c) {
        if (!dynamic_cast<Handler*>(c)) return false;
        auto* b = dynamic_cast<Behaviour*>(c);
        return !b || b->isActiveAndEnabled();
    }
};

}  // namespace platform
