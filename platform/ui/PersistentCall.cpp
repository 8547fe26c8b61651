/*
 * Runs the calls wired to a control's event and converts them to and from scene data. Each method
 * is looked up by name in the type registry when the event fires, on the target itself or, for a
 * game object, on its components. In scene data a call is a list of two items, the target and the
 * method name.
 */
#include "platform/ui/PersistentCall.h"

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// Tells whether the method exists, not whether it succeeded: one that throws still counts as
// called, so the caller does not also report it as missing.
bool CallOn(Object& o, const std::string& method) {
    const TypeInfo* type = TypeRegistry::OfObject(o);
    const auto* call = type ? type->FindMethod(method) : nullptr;
    if (!call) return false;
    try {
        (*call)(o);
    } catch (const std::exception& e) {
        World::ReportHookException(&o, method.c_str(), &e);
    } catch (...) {
        World::ReportHookException(&o, method.c_str(), nullptr);
    }
    return true;
}

}  // namespace

void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const Object* context) {
    for (const PersistentCall& c : calls) {
        Object* target = c.target.get();
        if (!target) {
            // A target that was never set is skipped without a word; one that was set and has
            // since died gets the warning.
            if (c.target.assigned())
                Debug::LogWarning(fmt::format("UI event: the target of '{}' is gone", c.method),
                                  context);
            continue;
        }
        bool called = false;
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            // Copied first, because a called method may add or destroy components while the loop
            // runs; the check in the loop skips those that died.
            std::vector<Ref<Component>> components;
            for (const auto& comp : go->components()) components.emplace_back(comp.get());
            for (const Ref<Component>& comp : components)
                if (comp && CallOn(*comp, c.method)) called = true;
        } else {
            called = CallOn(*target, c.method);
        }
        if (!called)
            Debug::LogWarning(
                fmt::format("UI event: '{}' has no method '{}'", target->name(), c.method),
                context);
    }
}

FieldValue FieldCodec<PersistentCall>::Encode(const PersistentCall& v) {
    return FieldValue(FieldValue::List{FieldValue(v.target), FieldValue(v.method)});
}

bool FieldCodec<PersistentCall>::Decode(const FieldValue& f, PersistentCall& out) {
    const FieldValue::List* list = f.list();
    if (!list || list->size() != 2) return false;
    const auto* method = std::get_if<std::string>(&(*list)[1].value);
    // The method is checked before anything is stored, so a failed decode leaves `out` as it was.
    if (!method) return false;
    if (const Ref<Object>* r = (*list)[0].ref())
        out.target = *r;
    else if ((*list)[0].isNone())
        out.target.reset();
    else
        return false;
    out.method = *method;
    return true;
}

}  // namespace platform
